#include "ImageButton.h"
#include "NoticeWindow.h"
#include "TestHome.h"

#include <QLabel>
#include <QTest>

// The popup that tells the user of failures and repairs.
class tst_NoticeWindow : public QObject
{
    Q_OBJECT
    TestHome home;

    static ImageButton *okButton(NoticeWindow &notices)
    {
        for (ImageButton *button : notices.findChildren<ImageButton *>())
            if (button->imageName() == "POPUP_BUTTON")
                return button;
        return nullptr;
    }

private slots:
    // Notices that come while one shows wait their turn, in order; none is lost.
    void noticesWaitTheirTurn()
    {
        QWidget window;
        window.setGeometry(100, 100, 800, 600);
        window.show();
        NoticeWindow notices(&window);
        notices.tell("Recording", "first");
        notices.tell("Snapshot", "second");
        notices.tell("Recording", "third");
        QVERIFY(notices.isVisible());
        QCOMPARE(notices.shownText(), QString("first"));
        QCOMPARE(notices.waiting(), 2);
        // Centred over the window it belongs to.
        QVERIFY((notices.geometry().center() - window.frameGeometry().center()).manhattanLength() <=
                2);

        ImageButton *ok = okButton(notices);
        QVERIFY(ok);
        ok->click();
        QCOMPARE(notices.shownText(), QString("second"));
        ok->click();
        QCOMPARE(notices.shownText(), QString("third"));
        ok->click();
        QVERIFY(!notices.isVisible());
        QCOMPARE(notices.waiting(), 0);
    }

    // A long text wraps and the popup grows to hold it whole, above its OK
    // button; the next short notice has the popup's own size again.
    void longTextGrowsThePopup()
    {
        NoticeWindow notices(nullptr);
        const int normalHeight = notices.height();
        QStringList files;
        for (int i = 0; i < 8; ++i)
            files
                << QString("/home/teacher/Documents/Document Camera/videos/2026-12-1%1.avi").arg(i);
        notices.tell("Recording", "These were repaired:\n" + files.join('\n'));
        notices.tell("Recording", "short");
        const QList<QLabel *> labels = notices.findChildren<QLabel *>();
        const auto text =
            std::find_if(labels.begin(), labels.end(), [](QLabel *l) { return l->wordWrap(); });
        QVERIFY(text != labels.end());
        QLabel *label = *text;
        QVERIFY(notices.height() > normalHeight);
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        QVERIFY(label->geometry().right() < notices.width());
        QVERIFY(label->geometry().bottom() < okButton(notices)->y());

        okButton(notices)->click();
        QCOMPARE(notices.shownText(), QString("short"));
        QCOMPARE(notices.height(), normalHeight);
    }
};

QTEST_MAIN(tst_NoticeWindow)
#include "tst_NoticeWindow.moc"
