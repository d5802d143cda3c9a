/*
 * Opens the about box through the main window's logo button and checks its texts, their places and
 * its links. Labels are looked up by exact position, so the layout is tested along with the
 * wording. UrlCatcher is registered for the web and mail schemes during the whole run and collects
 * the addresses that would otherwise start a browser or mail program; its list is emptied before
 * each test.
 */
#include "AboutToolWindow.h"
#include "Config.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QUrl>

// Stands in for the system's browser and mail program.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Called by name: the string "open" in initTestCase() must match this slot.
    void open(const QUrl &url) { urls << url; }
};

// The about box behind the main window's logo button.
class tst_AboutToolWindow : public QObject
{
    Q_OBJECT
    TestHome home;
    UrlCatcher catcher;

    static AboutToolWindow *openAbout(WindowRig &rig)
    {
        rig.imageButton("LogoButton")->click();
        return rig.window->findChild<AboutToolWindow *>();
    }
    // Returns null when no label sits at exactly this position.
    static QLabel *labelAt(QWidget *window, const QPoint &at)
    {
        for (QLabel *label : window->findChildren<QLabel *>())
            if (label->pos() == at)
                return label;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    }
    // QDesktopServices keeps a pointer to the catcher, so the handlers have to go before the
    // catcher does.
    void cleanupTestCase()
    {
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    void init() { catcher.urls.clear(); }

    void showsVersionAndContacts_data()
    {
        QTest::addColumn<QString>("language");
        // Where the website link starts, right of its caption. The texts compared below are the
        // same for the four languages.
        QTest::addColumn<int>("linkX");
        QTest::newRow("English") << "en" << 90;
        QTest::newRow("French: shorter caption") << "fr" << 65;
        QTest::newRow("German") << "de" << 90;
        QTest::newRow("traditional Chinese") << "zh-tw" << 90;
    }

    void showsVersionAndContacts()
    {
        QFETCH(QString, language);
        QFETCH(int, linkX);
        // Set before the rig exists, so the window is built under this language.
        Config::instance()->setLanguage(language);
        WindowRig rig;
        rig.window->show();
        AboutToolWindow *about = openAbout(rig);
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QCOMPARE(about->size(), QSize(300, 240));

        QCOMPARE(labelAt(about, {8, 2})->text(), QString("About"));
        QCOMPARE(labelAt(about, {20, 70})->text(), QString("Welcome to the Lumivo software"));
        QCOMPARE(labelAt(about, {20, 90})->text(), QString("Version 3.01"));
        QVERIFY(!labelAt(about, {20, 110})->text().isEmpty()); // the rights notice
        QCOMPARE(labelAt(about, {20, 130})->text(), QString("Website : "));
        QLabel *website = labelAt(about, {linkX, 130});
        QVERIFY(website);
        QVERIFY(website->text().startsWith("<a href=\""));
        QVERIFY(labelAt(about, {20, 150})->text().startsWith("Email : <a href=\"mailto:"));
        QVERIFY(!labelAt(about, {20, 170})->text().isEmpty()); // the telephone line
        ImageButton *ok = nullptr;
        for (ImageButton *b : about->findChildren<ImageButton *>())
            if (b->text() == "OK")
                ok = b;
        QVERIFY(ok);
        QCOMPARE(ok->pos(), QPoint(200, 210));

        ok->click();
        QVERIFY(!about->isVisible());
    }

    // A click on a link hands its target to the system; the box stays open.
    void linksOpenInTheSystem()
    {
        Config::instance()->setLanguage("en");
        WindowRig rig;
        rig.window->show();
        AboutToolWindow *about = openAbout(rig);
        QVERIFY(about);
        // The clicks below aim at points inside labels, so the box has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(about));

        QLabel *website = labelAt(about, {90, 130});
        QTest::mouseClick(website, Qt::LeftButton, {}, QPoint(5, website->height() / 2));
        QLabel *email = labelAt(about, {20, 150});
        // Caption and link share one label here. The caption's width in the label's font is
        // measured, and the click lands 5 pixels beyond it, inside the link.
        const int caption = email->fontMetrics().horizontalAdvance("Email : ");
        QTest::mouseClick(email, Qt::LeftButton, {}, QPoint(caption + 5, email->height() / 2));

        // The addresses arrive in click order: website first, then mail.
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls[0].scheme(), QString("https"));
        QVERIFY(website->text().contains(catcher.urls[0].toString()));
        QCOMPARE(catcher.urls[1].scheme(), QString("mailto"));
        QVERIFY(email->text().contains(catcher.urls[1].toString()));
        QVERIFY(about->isVisible());
    }
};

QTEST_MAIN(tst_AboutToolWindow)
#include "tst_AboutToolWindow.moc"
