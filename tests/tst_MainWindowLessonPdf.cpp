/*
 * Asks for the lesson's PDF in a real main window, by key or by holding the print button, and
 * compares the notice shown with the PDF files found on disk. The PDF goes into the snapshot
 * folder, which is also where the pictures come from outside photograph mode. Both folders are
 * shared by all tests; init() empties the snapshot folder and sets its path again before each one.
 * Pictures are told apart by their sizes alone, which PdfProbe reads back from the finished PDF.
 */
#include "Config.h"
#include "KeyPresses.h"
#include "LessonPdfCommand.h"
#include "PdfProbe.h"
#include "PhotographSource.h"
#include "PictureFiles.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The PDF of the lesson as the presenter asks for it with Ctrl+Shift+P: which
// pictures go in, where the PDF goes, and what the window says.
class tst_MainWindowLessonPdf : public QObject, private KeyPresses
{
    Q_OBJECT
    TestHome home;
    // Both folders last as long as the test object and are deleted with it. Only this one is
    // emptied between tests.
    QTemporaryDir snapshots;
    QTemporaryDir photographs;

    // Each picture in a test gets a size of its own, so that the sizes in the PDF show which
    // pictures went in and in what order.
    static void savePicture(const QString &path, QSize size)
    {
        QVERIFY(
            PictureFiles::halves(size.width(), size.height(), Qt::red, Qt::blue).save(path, "jpg"));
    }
    QStringList pdfs() const
    {
        return QDir(snapshots.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }
    // Asks for the PDF and waits for what the window says.
    static QString makePdf(WindowRig &rig)
    {
        // The wait below ends at the first notice it sees, so none may be showing at this point.
        // That is why the tests take a new window, or dismiss the old notice, before they ask
        // again.
        key(rig.window.get(), Qt::CTRL | Qt::SHIFT | Qt::Key_P);
        // Empty if nothing is said in time.
        QTest::qWaitFor(
            [&rig] { return !rig.notice().isEmpty() && !rig.window->lessonPdfCommand()->isBusy(); },
            30000);
        return rig.notice();
    }

private slots:
    // Runs before each test. The path has to be set every time, because the last test points it
    // elsewhere, and leftover files would upset the counts of pictures and PDFs.
    void init()
    {
        Config::instance()->setSnapshotPath(snapshots.path());
        for (const QString &name : QDir(snapshots.path()).entryList(QDir::Files))
            QFile::remove(snapshots.filePath(name));
    }

    void todaysSnapshotsOutsidePhotographMode()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QCOMPARE(makePdf(rig), QString("There are no snapshots of today for a PDF."));
        QVERIFY(pdfs().isEmpty());

        // All three files are written now, so only the date at the start of the name makes the
        // third one yesterday's.
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        const QString yesterday = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd");
        savePicture(snapshots.filePath(today + "_09-00-00.jpg"), QSize(1280, 720));
        savePicture(snapshots.filePath(today + "_09-05-00.jpg"), QSize(640, 480));
        savePicture(snapshots.filePath(yesterday + "_15-00-00.jpg"), QSize(320, 240));
        // The first window is destroyed before the next is made, so that its notice is gone and
        // only one window works on the folder.
        rig.window.reset();
        WindowRig again;
        QVERIFY(showActive(again.window.get()));
        const QString told = makePdf(again);
        QCOMPARE(pdfs().size(), 1);
        const QString pdf = snapshots.filePath(pdfs().first());
        QCOMPARE(told, QString("The PDF is saved as\n%1\nPictures in it: 2").arg(pdf));
        // The two pictures of today are there in the order of their times, 09-00 before 09-05.
        // Yesterday's 320x240 is left out.
        QCOMPARE(PdfProbe::imageSizes(pdf), (QVector<QSize>{{1280, 720}, {640, 480}}));
    }

    void theOpenFolderInPhotographMode()
    {
        const QVector<QSize> sizes = {{800, 600}, {600, 800}, {1000, 500}};
        for (int i = 0; i < sizes.size(); ++i)
            savePicture(photographs.filePath(QString("slide%1.jpg").arg(i)), sizes[i]);
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        rig.modeButton("Photograph")->click();
        QCOMPARE(makePdf(rig),
                 QString("There are no pictures for a PDF: open a folder of pictures first."));

        rig.window.reset();
        WindowRig again;
        // The folder is opened at its second picture, so a PDF of only the shown picture, or one
        // that started from it, would fail the checks below.
        QVERIFY(
            again.window->photographSource()->openFolder(QDir(photographs.path()), "slide1.jpg"));
        QVERIFY(showActive(again.window.get()));
        again.modeButton("Photograph")->click();
        const QString told = makePdf(again);
        QCOMPARE(pdfs().size(), 1);
        QVERIFY2(told.endsWith("\nPictures in it: 3"), qPrintable(told));
        // Every picture of the folder, in the folder's order, whichever is shown.
        QCOMPARE(PdfProbe::imageSizes(snapshots.filePath(pdfs().first())), sizes);
    }

    // Holding the print button offers the PDF; the click that ends the hold
    // prints nothing.
    void holdingPrintOffersThePdf()
    {
        savePicture(
            snapshots.filePath(QDate::currentDate().toString("yyyy-MM-dd") + "_10-00-00.jpg"),
            QSize(1024, 768));
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        // Printing would open a dialog or a message box over the window.
        bool dialogShown = false;
        // A modal dialog runs its own event loop and would hold up the test. The timer still fires
        // inside that loop, notes the dialog and closes it.
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&dialogShown] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                dialogShown = true;
                modal->close();
            }
        });
        watch.start(50);
        ImageButton *print = rig.panelButton("Print");
        QTest::mousePress(print, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(openToolWindow(rig), 20000);
        // The release comes only after the tool window has opened, so this is the click that ends
        // the hold. The watch timer would catch a print dialog from here on.
        QTest::mouseRelease(print, Qt::LeftButton);
        ToolWindow *popup = openToolWindow(rig);
        QVERIFY(popup);
        QCOMPARE(popup->anchorButton(), print);
        rig.imageButton("ICON_PDF_SUB")->click();
        QVERIFY(!popup->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!rig.notice().isEmpty(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.window->lessonPdfCommand()->isBusy(), 30000);
        QVERIFY2(rig.notice().endsWith("\nPictures in it: 1"), qPrintable(rig.notice()));
        QCOMPARE(pdfs().size(), 1);
        QVERIFY(!dialogShown);
        // A plain click prints, as before.
        print->click();
        // This also proves that the timer does notice a dialog, which gives the earlier check for
        // no dialog its weight.
        QTRY_VERIFY_WITH_TIMEOUT(dialogShown, 20000);
    }

    void aFolderThatCannotBeWrittenIsTold()
    {
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        savePicture(snapshots.filePath(today + "_09-00-00.jpg"), QSize(640, 480));
        QTemporaryDir other;
        // A path inside an existing folder that is itself never created, so saving there has to
        // fail.
        const QString gone = other.filePath("gone");
        Config::instance()->setSnapshotPath(gone);
        // The pictures of Photograph mode, with no folder to put the PDF in.
        WindowRig rig;
        // The pictures are read from a folder that exists. Only the target is missing, so the
        // notice must be about saving and not about a lack of pictures.
        QVERIFY(rig.window->photographSource()->openFolder(QDir(snapshots.path()),
                                                           today + "_09-00-00.jpg"));
        QVERIFY(showActive(rig.window.get()));
        rig.modeButton("Photograph")->click();
        const QString told = makePdf(rig);
        // %1 becomes the missing folder. After it come a file name of digits, hyphens and
        // underscores, and some reason that ends in a full stop; the wording of the reason is left
        // open.
        const QRegularExpression says(
            QString(R"(^The PDF %1/[-\d_]+\.pdf could not be saved: .+\.$)").arg(gone));
        QVERIFY2(says.match(told).hasMatch(), qPrintable(told));
        QVERIFY(!QFileInfo::exists(gone));
        QVERIFY(pdfs().isEmpty());

        // No folder at all is not the working folder.
        Config::instance()->setSnapshotPath(QString());
        // Without this the old notice would still be showing, and makePdf would return its text at
        // once.
        QMetaObject::invokeMethod(rig.window->findChild<NoticeWindow *>(), "next"); // its OK button
        QCOMPARE(makePdf(rig),
                 QString("Please choose a folder for snapshots in the settings first."));
        QVERIFY(QDir::current().entryList({"*.pdf"}, QDir::Files).isEmpty());
    }
};

QTEST_MAIN(tst_MainWindowLessonPdf)
#include "tst_MainWindowLessonPdf.moc"
