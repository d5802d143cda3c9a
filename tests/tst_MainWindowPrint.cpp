#include "CaptureCommands.h"
#include "CupsServer.h"
#include "ImageCanvas.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QDirIterator>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

// Printing the current picture through a real print server onto PDF pages.
class tst_MainWindowPrint : public QObject
{
    Q_OBJECT
    TestHome home;
    CupsServer cups;

    // 1280x720: red with a green block in the top-left corner and a blue one
    // at the middle of the bottom edge, so a turn or a mirror shows.
    static QImage fixture()
    {
        QImage picture(1280, 720, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QPainter painter(&picture);
        painter.fillRect(0, 0, 320, 180, Qt::green);
        painter.fillRect(540, 540, 200, 180, Qt::blue);
        return picture;
    }

    static QStringList pdfs()
    {
        QStringList found;
        QDirIterator files(CupsServer::outputFolder(), {"*.pdf"}, QDir::Files);
        while (files.hasNext())
            found << files.next();
        return found;
    }

    // Where the colour is on the page, as a bounding box.
    static QRect boxOf(const QImage &page, QRgb colour)
    {
        QRect box;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                const QColor want(colour);
                if (qAbs(c.red() - want.red()) < 60 && qAbs(c.green() - want.green()) < 60 &&
                    qAbs(c.blue() - want.blue()) < 60)
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }

private slots:
    void placement_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("turn");
        QTest::addColumn<QRect>("target");
        QTest::newRow("1280x720 on a portrait page")
            << QSize(794, 1123) << QSize(1280, 720) << true << QRect(81, 0, 631, 1123);
        QTest::newRow("1280x720 on a landscape page")
            << QSize(1123, 794) << QSize(1280, 720) << false << QRect(0, 81, 1123, 631);
        QTest::newRow("a tall picture is turned on a portrait page too")
            << QSize(794, 1123) << QSize(720, 1280) << true << QRect(0, 338, 794, 446);
        QTest::newRow("no picture") << QSize(794, 1123) << QSize() << true << QRect();
    }

    void placement()
    {
        QFETCH(QSize, page);
        QFETCH(QSize, picture);
        QFETCH(bool, turn);
        QFETCH(QRect, target);
        const CaptureCommands::PagePlacement place = CaptureCommands::placeOnPage(page, picture);
        QCOMPARE(place.turn, turn);
        QCOMPARE(place.target, target);
    }

    void printsOnAPage_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::newRow("A4 portrait") << int(QPageLayout::Portrait);
        QTest::newRow("A4 landscape") << int(QPageLayout::Landscape);
    }

    void printsOnAPage()
    {
        QFETCH(int, orientation);
        if (!cups.isReady())
            QSKIP("no print server could be started (cupsd needs root)");
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Photograph")->click();
        ImageCanvas *canvas = rig.window->canvasOf(MainWindow::Photograph);
        canvas->stillImageCaptured(fixture());
        QTRY_COMPARE(canvas->copyPrintImage().size(), QSize(1280, 720));

        const QStringList before = pdfs();
        bool accepted = false;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog || accepted)
                return;
            accepted = true;
            dialog->printer()->setPageOrientation(QPageLayout::Orientation(orientation));
            dialog->accept();
        });
        poll.start();
        rig.panelButton("Print")->click();
        QVERIFY(accepted);

        QString pdf;
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const QString &file : pdfs()) {
                    if (!before.contains(file))
                        pdf = file;
                }
                return !pdf.isEmpty();
            },
            30000));
        QTest::qWait(500); // the backend renames its finished file into place
        QTemporaryDir out;
        QProcess render;
        render.start("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, out.path() + "/page"});
        QVERIFY(render.waitForFinished(30000));
        QFile::remove(pdf);
        QImage page(out.path() + "/page.png");
        QVERIFY(!page.isNull());
        QVERIFY(page.width() < page.height()); // A4 paper
        const bool portrait = orientation == QPageLayout::Portrait;
        // The print server puts a landscape page onto the paper turned a
        // quarter counter-clockwise; turn it back to see what the program drew.
        if (!portrait)
            page = page.transformed(QTransform().rotate(90));
        const QRect picture = boxOf(page, qRgb(255, 0, 0)) | boxOf(page, qRgb(0, 255, 0));
        const QRect green = boxOf(page, qRgb(0, 255, 0));
        const QRect blue = boxOf(page, qRgb(0, 0, 255));
        // Centred on the page, as large as fits.
        QVERIFY2(qAbs(picture.left() - (page.width() - 1 - picture.right())) <= 4,
                 qPrintable(QString("%1 on %2").arg(picture.x()).arg(page.width())));
        QVERIFY2(qAbs(picture.top() - (page.height() - 1 - picture.bottom())) <= 4,
                 qPrintable(QString("%1 on %2").arg(picture.y()).arg(page.height())));
        QVERIFY(picture.width() >= page.width() * 0.9 || picture.height() >= page.height() * 0.9);
        if (portrait) {
            // A quarter turn clockwise: the top-left block goes to the top right,
            // the bottom edge's block to the middle of the left edge.
            QVERIFY(picture.height() > picture.width());
            QVERIFY(qAbs(green.right() - picture.right()) <= 3);
            QVERIFY(qAbs(green.top() - picture.top()) <= 3);
            QVERIFY(qAbs(blue.left() - picture.left()) <= 3);
        } else {
            QVERIFY(picture.width() > picture.height());
            QVERIFY(qAbs(green.left() - picture.left()) <= 3);
            QVERIFY(qAbs(green.top() - picture.top()) <= 3);
            QVERIFY(qAbs(blue.bottom() - picture.bottom()) <= 3);
        }
    }
};

QTEST_MAIN(tst_MainWindowPrint)
#include "tst_MainWindowPrint.moc"
