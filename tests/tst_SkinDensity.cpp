#include "FramelessWindow.h"
#include "HorizontalSlider.h"
#include "ImageButton.h"
#include "ImageWidget.h"
#include "NoticeWindow.h"
#include "Panel.h"
#include "SkinFixture.h"
#include "SkinImage.h"
#include "SkinTable.h"
#include "Slider.h"
#include "StyleWindow.h"
#include "TestHome.h"

#include <QApplication>
#include <QDirIterator>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

// How far a 2x copy, averaged down over 2x2 pixels, may stand from its 1x
// picture: edges antialiased on the finer grid move by some levels, while a
// missing or foreign layer moves whole strokes. Measured on the bundle: a
// mean of at most 4.5 levels, at most 0.006 % of the pixels more than 96
// levels off; a copy with another glyph, or without one, has 3 % or more.
constexpr double MeanLimit = 6;
constexpr double FarLimit = 0.005;
constexpr int FarLevels = 96;

struct Distance
{
    double mean = 0; // per pixel, the largest channel difference (0..255)
    double far = 0;  // share of pixels further apart than FarLevels
};

// Premultiplied, so that a transparent pixel counts the same whatever its colour.
Distance distance(const QImage &oneX, const QImage &twoX)
{
    const QImage a = oneX.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = twoX.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Distance d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            int worst = 0;
            for (int shift : {0, 8, 16, 24}) {
                int sum = 0;
                for (int dy : {0, 1})
                    for (int dx : {0, 1})
                        sum += (b.pixel(2 * x + dx, 2 * y + dy) >> shift) & 0xff;
                const int down = (sum + 2) / 4;
                worst = qMax(worst, qAbs(down - int((a.pixel(x, y) >> shift) & 0xff)));
            }
            d.mean += worst;
            d.far += worst > FarLevels ? 1 : 0;
        }
    const double count = double(a.width()) * a.height();
    d.mean /= count;
    d.far /= count;
    return d;
}

QString dense(const QString &file)
{
    return ":/icons/" + skinFileAt(file, 2);
}

// The grab of a widget as an image in device pixels.
QImage grabbed(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Where the mask is opaque the widget must show exactly the expected pixels;
// the translucent rim shows whatever lies behind the widget.
int mismatches(const QImage &shown, QPoint at, const QImage &expected, const QImage &mask)
{
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    const QImage m = mask.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (qAlpha(m.pixel(x, y)) == 255 &&
                shown.pixel(at.x() + x, at.y() + y) != e.pixel(x, y))
                ++count;
    return count;
}

// The part (logical, in the picture) of the 2x copy of file, at the logical
// point at of a grab at 200 %; the 1x picture doubled would not do.
bool showsDenseCopy(const QImage &shown, QPoint at, const QString &file, const QRect &part)
{
    const QRect pixels(part.topLeft() * 2, part.size() * 2);
    const QImage twoX = QImage(dense(file)).copy(pixels);
    const QImage oneX(":/icons/" + file);
    const QImage doubled = oneX.scaled(oneX.size() * 2).copy(pixels);
    const QPoint origin = (at + part.topLeft()) * 2;
    const int unlikeCopy = mismatches(shown, origin, twoX, twoX);
    const int unlikeDoubled = mismatches(shown, origin, doubled, twoX);
    if (unlikeCopy != 0 || unlikeDoubled == 0)
        qWarning("%s: %d pixels unlike the 2x copy, %d unlike the 1x picture doubled",
                 qPrintable(file), unlikeCopy, unlikeDoubled);
    return unlikeCopy == 0 && unlikeDoubled > 0;
}

class Frame : public StyleWindow
{
protected:
    void layoutContents() override {}
};

using Maker = std::function<QWidget *()>;

// A skin picture loaded as a plain image: QImage(":/icons/...") and the like.
const char *const PlainSkinLoad = "Q(?:Image|Pixmap)\\((?:QString\\()?\":/icons/";

} // namespace

Q_DECLARE_METATYPE(Maker)

class tst_SkinDensity : public QObject
{
    Q_OBJECT
    TestHome home;
    SkinFixture skin;
    QVector<SkinPicture> table;

private slots:
    void initTestCase()
    {
        QString error;
        table = readSkinTable(SOURCE_DIR "/resources/art/skin.table", &error);
        QVERIFY2(!table.isEmpty(), qPrintable(error));
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        skin.add("Normal/DENSITY_TEST_PLAIN.png", SkinFixture::solid(30, 17, qRgb(200, 30, 40)));
        skin.add("Normal/DENSITY_TEST_ODD.png", SkinFixture::solid(30, 17, qRgb(200, 30, 40)));
        skin.add("Normal/DENSITY_TEST_ODD@2x.png", SkinFixture::solid(61, 34, qRgb(30, 200, 40)));
        QVERIFY(skin.registerMissing());
    }

    void everyPictureHasItsDenseCopy_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        for (const SkinPicture &picture : table)
            if (picture.folder != "Icon")
                for (const QString &file : picture.files())
                    QTest::newRow(qPrintable(file)) << file << picture.size;
    }
    void everyPictureHasItsDenseCopy()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QImage oneX(":/icons/" + file), twoX(dense(file));
        QVERIFY2(!twoX.isNull(), qPrintable(dense(file)));
        QCOMPARE(twoX.size(), size * 2);
        QVERIFY(twoX.hasAlphaChannel());
        const Distance d = distance(oneX, twoX);
        QVERIFY2(d.mean <= MeanLimit && d.far <= FarLimit,
                 qPrintable(QString("mean %1, far %2").arg(d.mean).arg(d.far)));
    }

    // The comparison above tells a copy of other art apart: the same plate
    // with another glyph, another state, a missing glyph.
    void aForeignCopyIsToldApart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("other");
        QTest::newRow("line beside circle") << "Normal/ICON_LINE.png"
                                            << "Normal/ICON_CIRCLE.png";
        QTest::newRow("normal beside pressed") << "Normal/ICON_ZOOM_IN.png"
                                               << "Click/ICON_ZOOM_IN.png";
        QTest::newRow("bar button without its glyph") << "Normal/ICON_FILM_PLAY.png"
                                                      << "Normal/ICON_FILM_PAUSE.png";
        QTest::newRow("brightness without its minus") << "Normal/ICON_BRIGHTNESS_REDUCE.png"
                                                      << "Normal/ICON_BRIGHTNESS_INCREASE.png";
    }
    void aForeignCopyIsToldApart()
    {
        QFETCH(QString, file);
        QFETCH(QString, other);
        const Distance d = distance(QImage(":/icons/" + file), QImage(dense(other)));
        QVERIFY2(d.mean > MeanLimit || d.far > FarLimit,
                 qPrintable(QString("mean %1, far %2").arg(d.mean).arg(d.far)));
    }

    // A widget that loads a skin picture as a plain image paints it pixel-
    // doubled at 200 %. Only the pictures that become frame pixels may: the
    // on-screen display and the canvas's empty picture.
    void widgetsLoadTheSkinThroughSkinImage()
    {
        const QRegularExpression plain(PlainSkinLoad);
        const QStringList framePixels = {"OSDProcessor.cpp", "ImageCanvas.cpp"};
        QStringList offenders;
        QDirIterator it(SOURCE_DIR "/src", {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            if (!framePixels.contains(it.fileName()) &&
                plain.match(QString::fromUtf8(file.readAll())).hasMatch())
                offenders << it.fileName();
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(", ")));
    }

    void pictureForTheRatio_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qreal>("expectedRatio");
        const QString line = ":/icons/Normal/ICON_LINE.png";
        QTest::newRow("100 %") << line << 1.0 << line << 1.0;
        QTest::newRow("150 %: the 2x copy, scaled down")
            << line << 1.5 << dense("Normal/ICON_LINE.png") << 2.0;
        QTest::newRow("200 %") << line << 2.0 << dense("Normal/ICON_LINE.png") << 2.0;
        QTest::newRow("300 %: the densest there is")
            << line << 3.0 << dense("Normal/ICON_LINE.png") << 2.0;
        const QString plain = ":/icons/Normal/DENSITY_TEST_PLAIN.png";
        QTest::newRow("no copy: the 1x picture") << plain << 2.0 << plain << 1.0;
        const QString odd = ":/icons/Normal/DENSITY_TEST_ODD.png";
        QTest::newRow("a copy not twice the size is not used") << odd << 2.0 << odd << 1.0;
    }
    void pictureForTheRatio()
    {
        QFETCH(QString, path);
        QFETCH(qreal, ratio);
        QFETCH(QString, expected);
        QFETCH(qreal, expectedRatio);
        const SkinImage picture(path);
        const QImage copy = picture.at(ratio);
        QCOMPARE(copy.devicePixelRatioF(), expectedRatio);
        QCOMPARE(copy.convertToFormat(QImage::Format_ARGB32),
                 QImage(expected).convertToFormat(QImage::Format_ARGB32));
        // Layouts keep the 1x size whatever is painted.
        QCOMPARE(picture.size(), QImage(path).size());
        QCOMPARE(picture.base(), QImage(path));
    }

    // At 150 % the 2x copy is drawn smoothly scaled down, not the 1x
    // picture scaled up.
    void at150PercentTheDenseCopyIsScaledDown()
    {
        const QString file = "Normal/ICON_ROTATE.png";
        const auto paint = [](const std::function<void(QPainter &)> &draw) {
            QImage canvas(93, 54, QImage::Format_ARGB32_Premultiplied);
            canvas.setDevicePixelRatio(1.5);
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            draw(painter);
            return canvas;
        };
        const auto smoothly = [&](const QString &path) {
            return paint([&](QPainter &painter) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(QRect(0, 0, 62, 36), QImage(path));
            });
        };
        const QImage shown = paint(
            [&](QPainter &painter) { SkinImage(":/icons/" + file).draw(painter, QPoint(0, 0)); });
        QCOMPARE(shown, smoothly(dense(file)));
        QVERIFY(shown != smoothly(":/icons/" + file));
    }

    // Stretching and reshaping keep each copy at its density.
    void changedCopiesKeepTheirDensity()
    {
        const SkinImage strip(QString(":/icons/Background_Sub/VIDEO_FRAME_TOP_MID.png"));
        const SkinImage wide = strip.stretched(QSize(157, strip.height()));
        QCOMPARE(wide.size(), QSize(157, strip.height()));
        const QImage copy = wide.at(2);
        QCOMPARE(copy.devicePixelRatioF(), 2.0);
        QCOMPARE(copy.size(), QSize(314, 2 * strip.height()));
        // Every column of the stretched strip is one of the 2x strip's columns.
        const QImage source = strip.at(2).convertToFormat(QImage::Format_ARGB32);
        const QImage shown = copy.convertToFormat(QImage::Format_ARGB32);
        for (int x = 0; x < shown.width(); x += 13) {
            bool found = false;
            for (int s = 0; s < source.width() && !found; ++s) {
                bool same = true;
                for (int y = 0; y < source.height() && same; ++y)
                    same = source.pixel(s, y) == shown.pixel(x, y);
                found = same;
            }
            QVERIFY2(found, qPrintable(QString("column %1").arg(x)));
        }
    }

    // On a screen at 200 % each skinned widget paints the 2x copy of its
    // picture, pixel for pixel, not the 1x picture doubled.
    void widgetsPaintTheDenseCopy_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QPoint>("at"); // logical position of the picture
        // The part of the picture no child widget covers, logical.
        QTest::addColumn<QRect>("part");

        const auto button = [] { return new ImageButton("ICON_LINE", nullptr, QPoint()); };
        QTest::newRow("image button")
            << Maker(button) << "Normal/ICON_LINE.png" << QPoint(0, 0) << QRect(0, 0, 62, 36);
        const auto bar = [] {
            return new ImageWidget(SkinImage(QString(":/icons/Background/FILM_CONTROL_BK.png")));
        };
        QTest::newRow("control bar") << Maker(bar) << "Background/FILM_CONTROL_BK.png"
                                     << QPoint(0, 0) << QRect(0, 0, 313, 37);
        const auto popup = [] {
            return new FramelessWindow(SkinImage(QString(":/icons/Background/POP_BK_TOOL.png")),
                                       true);
        };
        QTest::newRow("popup background")
            << Maker(popup) << "Background/POP_BK_TOOL.png" << QPoint(0, 0) << QRect(0, 0, 248, 67);
        const auto panel = [] {
            auto *panel = new Panel;
            panel->resize(panel->width(), 300);
            return panel;
        };
        QTest::newRow("side panel, top piece") << Maker(panel) << "Background_Sub/ICON_BK_TOP.png"
                                               << QPoint(0, 0) << QRect(0, 0, 135, 10);
        QTest::newRow("side panel, bottom piece")
            << Maker(panel) << "Background_Sub/ICON_BK_BOT.png" << QPoint(0, 290)
            << QRect(0, 0, 135, 10);
        const auto frame = [] {
            auto *frame = new Frame;
            frame->resize(400, 300);
            return frame;
        };
        QTest::newRow("window frame, top right corner right of its buttons")
            << Maker(frame) << "Background_Sub/VIDEO_FRAME_TOP_RIGHT.png" << QPoint(400 - 82, 0)
            << QRect(62, 0, 20, 52);
        const auto notice = [] {
            auto *notice = new NoticeWindow(nullptr);
            notice->tell("Title", QString("A long line of text. ").repeated(30));
            return notice;
        };
        QTest::newRow("notice grown taller, left of its text, above the stretch")
            << Maker(notice) << "Background/POP_BK_NOTICE.png" << QPoint(0, 0)
            << QRect(0, 0, 8, 50);
    }
    void widgetsPaintTheDenseCopy()
    {
        QFETCH(Maker, make);
        QFETCH(QString, file);
        QFETCH(QPoint, at);
        QFETCH(QRect, part);
        QScopedPointer<QWidget> widget(make());
        QCOMPARE(widget->devicePixelRatioF(), 2.0);
        const QImage shown = grabbed(*widget);
        QCOMPARE(shown.size(), widget->size() * 2);
        QVERIFY(showsDenseCopy(shown, at, file, part));
    }

    // A slider stretches its 2x track to the slider's device pixels.
    void horizontalSliderStretchesTheDenseTrack()
    {
        HorizontalSlider slider(SkinImage(QString(":/icons/Background/FILM_SCROLL_BAR.png")));
        slider.resize(411, 12);
        slider.setRange(0, 0);
        const QImage shown = grabbed(slider);
        const auto stretched = [](const QString &path) {
            return QImage(path)
                .scaled(822, 24, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .copy(0, 0, 10, 24); // left of the handle
        };
        const QString track = "Background/FILM_SCROLL_BACKGROUND.png";
        const QImage twoX = stretched(dense(track));
        QCOMPARE(mismatches(shown, QPoint(0, 0), twoX, twoX), 0);
        QVERIFY(mismatches(shown, QPoint(0, 0), stretched(":/icons/" + track), twoX) > 0);
    }

    // Style sheets find the "@2x" copy of a url() by themselves.
    void styleSheetSliderTakesTheDenseCopy()
    {
        Slider slider(Qt::Horizontal);
        slider.resize(QImage(":/icons/Background/TIME_SLIDE_BK_1.png").size());
        slider.setRange(0, 10);
        slider.setValue(10);
        // Left of the handle, which stands at the right end.
        QVERIFY(showsDenseCopy(grabbed(slider), QPoint(0, 0), "Background/TIME_SLIDE_BK_1.png",
                               QRect(0, 0, 20, 18)));
    }
};

int main(int argc, char **argv)
{
    // Every widget of this suite stands on a screen at 200 %.
    qputenv("QT_SCALE_FACTOR", "2");
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    tst_SkinDensity test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SkinDensity.moc"
