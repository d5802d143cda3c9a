#include "CaptureCommands.h"
#include "CupsServer.h"
#include "ImageCanvas.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QDateTime>
#include <QDirIterator>
#include <QHash>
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

    // Red with a green block in the top-left corner and a blue one at the
    // middle of the bottom edge, so a turn or a mirror shows (at 1280x720 the
    // blocks are 320x180 at (0, 0) and 200x180 at (540, 540)).
    static QImage fixture(const QSize &size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QPainter painter(&picture);
        const int w = size.width();
        const int h = size.height();
        painter.fillRect(0, 0, w / 4, h / 4, Qt::green);
        painter.fillRect(w * 27 / 64, h * 3 / 4, w * 5 / 32, h / 4, Qt::blue);
        return picture;
    }

    // The output folder's PDFs with the times they were last written.
    QHash<QString, QDateTime> pdfs() const
    {
        QHash<QString, QDateTime> found;
        QDirIterator files(cups.outputFolder(), {"*.pdf"}, QDir::Files);
        while (files.hasNext()) {
            const QString file = files.next();
            found.insert(file, QFileInfo(file).lastModified());
        }
        return found;
    }

    // The PDF written since the listing before was taken. cups-pdf names its
    // files after the job number, which starts again with every server, so a
    // name alone does not tell which print a file holds: a rewritten file
    // counts as well as a new one.
    QString pdfWrittenSince(const QHash<QString, QDateTime> &before) const
    {
        const QHash<QString, QDateTime> now = pdfs();
        for (auto it = now.begin(); it != now.end(); ++it) {
            if (before.value(it.key()) != it.value())
                return it.key();
        }
        return QString();
    }

    // What an earlier server leaves in an output folder: PDFs with the names
    // cups-pdf gives this test's jobs 1 to 4, which this server's jobs reuse.
    void leaveEarlierPrints() const
    {
        for (int job = 1; job <= 4; ++job) {
            QFile file(cups.outputFolder() + QString("/ault__0-job_%1.pdf").arg(job));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n");
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                     QFileDevice::FileModificationTime));
        }
    }

    // The size in pixels of the first picture in the PDF, as pdfimages lists it.
    static QSize embeddedImage(const QString &pdf)
    {
        QProcess list;
        list.start("pdfimages", {"-list", pdf});
        if (!list.waitForFinished(60000))
            return {};
        const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split('\n');
        for (const QString &line : lines.mid(2)) {
            const QStringList f = line.simplified().split(' ');
            if (f.size() > 4 && f[2] == "image")
                return QSize(f[3].toInt(), f[4].toInt());
        }
        return {};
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

    // What goes to a 1200 dpi printer (A4 is 9921x14031 dots there).
    void pictureForPage_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("sent");
        QTest::newRow("1280x720 on landscape A4 is enlarged to 300 ppi")
            << QSize(14031, 9921) << QSize(1280, 720) << QSize(3507, 1973);
        QTest::newRow("800x600 on portrait A4 is turned and enlarged to 300 ppi")
            << QSize(9921, 14031) << QSize(800, 600) << QSize(2480, 3307);
        QTest::newRow("3264x2448 on portrait A4, nearly 300 ppi, is only turned")
            << QSize(9921, 14031) << QSize(3264, 2448) << QSize(2448, 3264);
        QTest::newRow("a picture finer than 300 ppi keeps all its pixels")
            << QSize(14031, 9921) << QSize(6000, 3375) << QSize(6000, 3375);
    }

    void pictureForPage()
    {
        QFETCH(QSize, page);
        QFETCH(QSize, picture);
        QFETCH(QSize, sent);
        const CaptureCommands::PagePlacement place = CaptureCommands::placeOnPage(page, picture);
        const QImage out = CaptureCommands::pictureForPage(fixture(picture), place, 1200);
        QCOMPARE(out.size(), sent);
        // The green block stays in the top-left corner of the picture as it
        // lies on the page: top right after a quarter turn clockwise.
        const QColor corner = out.pixelColor(place.turn ? out.width() - 1 : 0, 0);
        QCOMPARE(corner, QColor(Qt::green));
        if (sent == (place.turn ? picture.transposed() : picture))
            return;
        // Enlarged smoothly: the edge between green and red is blended, not
        // a step of whole pixels repeated.
        const int edge = place.turn ? out.width() - 1 - out.width() / 4 : out.width() / 4;
        bool blended = false;
        for (int x = edge - 4; x <= edge + 4; ++x) {
            const QColor c = out.pixelColor(x, out.height() / 8);
            blended |= c.red() > 40 && c.red() < 215 && c.green() > 40 && c.green() < 215;
        }
        QVERIFY(blended);
    }

    void printsOnAPage_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720 on A4 portrait") << int(QPageLayout::Portrait) << QSize(1280, 720);
        QTest::newRow("1280x720 on A4 landscape")
            << int(QPageLayout::Landscape) << QSize(1280, 720);
        QTest::newRow("3264x2448 on A4 portrait")
            << int(QPageLayout::Portrait) << QSize(3264, 2448);
    }

    void printsOnAPage()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        if (!cups.isReady())
            QSKIP("no print server could be started (cupsd needs root)");
        leaveEarlierPrints();
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Photograph")->click();
        ImageCanvas *canvas = rig.window->canvasOf(MainWindow::Photograph);
        canvas->stillImageCaptured(fixture(size));
        QTRY_COMPARE_WITH_TIMEOUT(canvas->copyPrintImage().size(), size, 10000);

        const QHash<QString, QDateTime> before = pdfs();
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

        // The job is done when the scheduler has nothing left to print; a
        // sanitizer build on a loaded machine may take a minute or more.
        QString pdf;
        QVERIFY(QTest::qWaitFor(
            [&] {
                pdf = pdfWrittenSince(before);
                return !pdf.isEmpty() && CupsServer::isIdle();
            },
            180000));
        pdf = pdfWrittenSince(before);

        // All the picture's pixels reach the page, a coarse picture enlarged
        // to print resolution (300 ppi along A4's 11.7 inches are about 3500
        // pixels): none are lost to screen resolution. The print server may
        // turn a landscape page's picture with the page.
        const QSize embedded = embeddedImage(pdf);
        const int longSide = std::max(embedded.width(), embedded.height());
        QVERIFY2(std::min(embedded.width(), embedded.height()) >= size.height() &&
                     longSide >= size.width() && longSide >= 3000,
                 qPrintable(QString("%1x%2").arg(embedded.width()).arg(embedded.height())));
        QTemporaryDir out;
        QProcess render;
        render.start("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, out.path() + "/page"});
        QVERIFY(render.waitForFinished(30000));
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
