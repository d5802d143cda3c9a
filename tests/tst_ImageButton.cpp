/*
 * Checks how ImageButton picks its picture, sizes itself, places its caption, tells a hold from a
 * click and takes keyboard focus. The set-up fills one shared skin with flat pictures, and the
 * tests build buttons by picture name, so a single sampled pixel tells which picture was painted.
 * Painting tests grab a button that was never shown, while the focus tests need a shown and active
 * window. A test with a _data partner runs once for each row of that table. The skin must be
 * registered before the first button is built.
 */
#include "CaptionBaseline.h"
#include "ImageButton.h"
#include "SkinFixture.h"
#include "TestHome.h"

#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// Flat colours far apart from each other, so a wrong picture cannot pass for the right one. qRgb
// sets the alpha to 255, which is also what pixel() returns for a Format_RGB32 image, so the
// values compare directly.
const QRgb normalColor = qRgb(200, 30, 40);
const QRgb overColor = qRgb(30, 200, 40);
const QRgb clickColor = qRgb(30, 40, 200);

// Renders the button through grab(), which needs no visible window. The conversion to RGB32 gives
// the pixel full alpha, ready to compare with the colours above.
QRgb paintedAt(ImageButton &button, QPoint at)
{
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(at);
}

// Top-left of the ink's bounding box; pixel (0, 0) is the fixture's marker.
QPoint inkOrigin(const QImage &image, QRgb background)
{
    // Both start one past the last pixel, so an image without ink gives (width, height), for
    // example (100, 60), and not a plausible origin.
    int left = image.width(), top = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x || y) && (image.pixel(x, y) | 0xff000000) != background) {
                // Left and top are lowered independently: the returned corner need not be an ink
                // pixel itself, as with a round letter.
                left = qMin(left, x);
                top = qMin(top, y);
            }
    return {left, top};
}
} // namespace

class tst_ImageButton : public QObject
{
    Q_OBJECT
    TestHome home;
    // Shared by all the tests in the class; members are built in the order of declaration, so home
    // exists before it and outlives it.
    SkinFixture skin;

private slots:
    // Qt Test calls this once before the first test, and runs none of them if the check at its end
    // fails.
    void initTestCase()
    {
        // The odd size of 61 by 23 matters: the centring test needs a width that can leave an odd
        // number of free pixels, and the edge samples of the focus test are worked out from it.
        skin.add("Normal/KIT_TEST_ALL.png", SkinFixture::solid(61, 23, normalColor));
        skin.add("Over/KIT_TEST_ALL.png", SkinFixture::solid(61, 23, overColor));
        skin.add("Click/KIT_TEST_ALL.png", SkinFixture::solid(61, 23, clickColor));
        // Has no Over or Click picture, for the rows that expect the normal picture in every
        // state.
        skin.add("Normal/KIT_TEST_NORMAL_ONLY.png", SkinFixture::solid(40, 17, normalColor));
        skin.add("Normal/KIT_TEST_LARGE.png", SkinFixture::solid(90, 31, normalColor));
        // A mode button's size, and twice that (a 200 % screen's pixels).
        skin.add("Normal/KIT_TEST_MODE.png", SkinFixture::solid(100, 20, normalColor));
        skin.add("Normal/KIT_TEST_MODE_2X.png", SkinFixture::solid(200, 40, normalColor));
        skin.add("Normal/KIT_TEST_POPUP.png", SkinFixture::solid(60, 18, normalColor));
        QVERIFY(skin.registerMissing());
    }

    // The state is a plain word that the test turns into events or setters. "left" means entered
    // and then left again, so it catches a hover picture that stays behind.
    void paintsThePictureOfItsState_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("all pictures, idle") << "KIT_TEST_ALL"
                                            << "idle" << normalColor;
        QTest::newRow("all pictures, hovered") << "KIT_TEST_ALL"
                                               << "hovered" << overColor;
        QTest::newRow("all pictures, down") << "KIT_TEST_ALL"
                                            << "down" << clickColor;
        QTest::newRow("all pictures, checked, mouse elsewhere") << "KIT_TEST_ALL"
                                                                << "checked" << clickColor;
        QTest::newRow("all pictures, hovered after leaving") << "KIT_TEST_ALL"
                                                             << "left" << normalColor;
        QTest::newRow("normal only, hovered") << "KIT_TEST_NORMAL_ONLY"
                                              << "hovered" << normalColor;
        QTest::newRow("normal only, down") << "KIT_TEST_NORMAL_ONLY"
                                           << "down" << normalColor;
        QTest::newRow("normal only, checked") << "KIT_TEST_NORMAL_ONLY"
                                              << "checked" << normalColor;
    }
    void paintsThePictureOfItsState()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(QRgb, expected);
        ImageButton button(name, nullptr, QPoint());
        // Enter and leave are sent by hand, so the result does not depend on where the real mouse
        // pointer is.
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        if (state == "hovered" || state == "left")
            QCoreApplication::sendEvent(&button, &enter);
        if (state == "left")
            QCoreApplication::sendEvent(&button, &leave);
        if (state == "down")
            button.setDown(true);
        if (state == "checked") {
            // setChecked has no effect on a button that is not checkable, so this has to come
            // first.
            button.setCheckable(true);
            button.setChecked(true);
        }
        // Five pixels in from the corner, clear of the marker at (0, 0).
        QCOMPARE(paintedAt(button, QPoint(5, 5)), expected);
    }

    void sizeFollowsTheNormalPicture()
    {
        QWidget parent;
        ImageButton button("KIT_TEST_ALL", &parent, QPoint(7, 11));
        QCOMPARE(button.geometry(), QRect(7, 11, 61, 23));
        button.setImage("KIT_TEST_LARGE");
        QCOMPARE(button.size(), QSize(90, 31));
        QCOMPARE(button.imageName(), QString("KIT_TEST_LARGE"));

        // With a string as second argument the button gets a tooltip and no parent. It starts at 0
        // by 0, and a picture set later must still give it a size.
        ImageButton nameless("", "tip", QPoint(3, 4));
        QCOMPARE(nameless.size(), QSize(0, 0));
        QCOMPARE(nameless.pos(), QPoint(3, 4));
        QCOMPARE(nameless.toolTip(), QString("tip"));
        QVERIFY(!nameless.parentWidget());
        nameless.setImage("KIT_TEST_NORMAL_ONLY");
        QCOMPARE(nameless.size(), QSize(40, 17));
    }

    void longPressHoldsThenClicks_data()
    {
        QTest::addColumn<bool>("holdInsteadOfClick");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a tool's button") << false << QStringList{"hold", "clicked"};
        QTest::newRow("a button whose click starts something") << true << QStringList{"hold"};
    }
    // Holds the mouse down until the hold arrives, then releases and looks at what the release
    // added: a click, or nothing when the hold stands in for it.
    void longPressHoldsThenClicks()
    {
        QFETCH(bool, holdInsteadOfClick);
        QFETCH(QStringList, expected);
        ImageButton button("KIT_TEST_ALL", nullptr, QPoint());
        button.setHoldInsteadOfClick(holdInsteadOfClick);
        QStringList order;
        // Both signals write to one list, because the order between them is part of the check; two
        // separate spies would give only counts.
        connect(&button, &ImageButton::hold, [&] { order << "hold"; });
        connect(&button, &ImageButton::clicked, [&] { order << "clicked"; });
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
        // Waits for exactly one hold with the button still pressed, so a click that came before
        // the release would fail here.
        QTRY_COMPARE_WITH_TIMEOUT(order, QStringList{"hold"}, 2000);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(order, expected);
        QVERIFY(!button.isDown());
        // The next short press clicks again.
        order.clear();
        // Shows that a swallowed click belongs to that one press and does not carry over to the
        // next.
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(order, QStringList{"clicked"});
    }

    void shortPressOnlyClicks()
    {
        ImageButton button("KIT_TEST_ALL", nullptr, QPoint());
        QSignalSpy holds(&button, &ImageButton::hold);
        QSignalSpy clicks(&button, &ImageButton::clicked);
        // Found by its object name, so renaming the timer in the button breaks this test. Watching
        // it directly avoids waiting to see that no hold comes.
        auto *timer = button.findChild<QTimer *>("holdTimer");
        QVERIFY(timer);
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(timer->isActive());
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!timer->isActive());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(holds.count(), 0);
        // A right-button press alone never starts a hold.
        QTest::mousePress(&button, Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(!timer->isActive());
        QTest::mouseRelease(&button, Qt::RightButton, {}, QPoint(10, 10));
    }

    void anotherButtonDoesNotRestartTheHold()
    {
        ImageButton button("KIT_TEST_ALL", nullptr, QPoint());
        QSignalSpy holds(&button, &ImageButton::hold);
        auto *timer = button.findChild<QTimer *>("holdTimer");
        QVERIFY(timer);
        const QPoint at(10, 10);
        // Built by hand to state both the button that changed and the set held down: the second
        // press reports the right button while the left is still in the set.
        QMouseEvent left(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&button, &left);
        QTest::qWait(150);
        QMouseEvent right(QEvent::MouseButtonPress, at, Qt::RightButton,
                          Qt::LeftButton | Qt::RightButton, {});
        QCoreApplication::sendEvent(&button, &right);
        // With an interval of 500 ms, for example, about 350 would remain after the wait of 150,
        // but about 500 after a restart. A stopped timer reports -1 and passes here too; the wait
        // for the hold below catches that case. Changing the interval means checking the 400
        // again.
        QVERIFY2(timer->remainingTime() <= 400, "the hold timer was restarted");
        // Releasing the right button while the left is still held keeps the hold.
        QMouseEvent rightUp(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&button, &rightUp);
        QVERIFY(holds.wait(2000));
        // Leaves time for a second, unwanted hold to show up before the count.
        QTest::qWait(50);
        QCOMPARE(holds.count(), 1);
    }

    // Paints the caption once alone at a known pen position, measures where its ink starts
    // relative to that pen, and expects the same offset from the computed position inside the
    // button. The glyphs' own bearings thus cancel out and only the placement is tested.
    void captionIsCentredByIntegerHalving()
    {
        ImageButton button("KIT_TEST_ALL", nullptr, QPoint());
        // A size in pixels keeps the glyphs independent of the screen's resolution.
        QFont font("Arial");
        font.setPixelSize(15);
        font.setBold(true);
        button.setFont(font);
        const QFontMetrics metrics(font);
        // A caption that leaves an odd number of free pixels.
        QString caption;
        // An even remainder halves exactly and would not show which side gets the extra pixel. An
        // advance of 20 leaves 41, which halves to 20 on the left and 21 on the right.
        for (const QString candidate : {"H", "HI", "HIH", "HHI", "HIHI"})
            if ((61 - metrics.horizontalAdvance(candidate)) % 2 != 0) {
                caption = candidate;
                break;
            }
        // Fails when no candidate fits the font in use, instead of testing a caption that proves
        // nothing.
        QVERIFY(!caption.isEmpty());
        button.setText(caption);

        QImage alone(100, 60, QImage::Format_RGB32);
        alone.fill(normalColor);
        {
            QPainter painter(&alone);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(0, 40, caption);
        }
        // The offset from the pen to the ink's corner: x is the left bearing, and y is negative
        // because the ink starts above the baseline at 40.
        const QPoint ink = inkOrigin(alone, normalColor) - QPoint(0, 40);
        const QImage shot = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int x = (61 - metrics.horizontalAdvance(caption)) / 2; // extra pixel to the right
        const int baseline = qRound(CaptionBaseline::centred(font, caption, 23));
        QCOMPARE(inkOrigin(shot, normalColor), QPoint(x, baseline) + ink);
    }

    // The middle of the caption's glyphs (from the top of the tallest to the
    // line they stand on, or to the foot of CJK glyphs, which fill their
    // square below the baseline too) meets the middle of the button, whatever
    // the script: the taller lines of the CJK fallback fonts do not push
    // their captions down onto the lower edge.
    void captionGlyphsSitInTheMiddle_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("descenders");
        const QString mode = "KIT_TEST_MODE", mode2x = "KIT_TEST_MODE_2X", popup = "KIT_TEST_POPUP";
        QTest::newRow("mode, Latin") << mode << "Arial" << 11 << "Live" << false;
        QTest::newRow("mode, Latin with descenders")
            << mode << "Arial" << 11 << "Photograph" << true;
        QTest::newRow("mode, Cyrillic") << mode << "Arial" << 11 << "Камера" << true;
        QTest::newRow("mode, Japanese kana") << mode << "Arial" << 11 << "ライブ" << false;
        QTest::newRow("mode, Japanese kanji") << mode << "Arial" << 11 << "動画" << false;
        QTest::newRow("mode, traditional Chinese") << mode << "Arial" << 11 << "即時影像" << false;
        // The 200 % rows double both the picture and the font size, from 100 by 20 at 11 points to
        // 200 by 40 at 22, while the tolerance in pixels stays the same.
        QTest::newRow("200 %, Latin") << mode2x << "Arial" << 22 << "Whiteboard" << false;
        QTest::newRow("200 %, Japanese") << mode2x << "Arial" << 22 << "ホワイトボード" << false;
        QTest::newRow("200 %, traditional Chinese") << mode2x << "Arial" << 22 << "白板" << false;
        QTest::newRow("Browse, Latin") << popup << "Calibri" << 8 << "Browse" << false;
        QTest::newRow("Browse, Japanese") << popup << "Calibri" << 8 << "参照" << false;
        QTest::newRow("Browse, traditional Chinese") << popup << "Calibri" << 8 << "瀏覽" << false;
    }
    void captionGlyphsSitInTheMiddle()
    {
        QFETCH(QString, picture);
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(QString, caption);
        QFETCH(bool, descenders);
        ImageButton button(picture, nullptr, QPoint());
        button.setFont(QFont(family, points));
        button.setCaptionColor(Qt::white);
        button.setText(caption);
        const QImage shot = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Rows holding the caption's ink; row 0 holds the fixture's marker pixel.
        int top = -1, bottom = -1;
        // The face has a grey value of 90, so only pixels brighter than 150 count as ink. That
        // leaves out the faint edges of smoothed glyphs, which would stretch the measured height.
        for (int y = 1; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) > qGray(normalColor) + 60) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
        // The search starts at row 1, so top is either positive or still -1.
        QVERIFY2(top > 0, "no caption painted");
        // Descenders hang below the middle by design; they are a glyph's
        // width at most, so the middle of all the ink stays within a pixel
        // and a half.
        const double middle = (top + bottom + 1) / 2.0;
        const double allowed = descenders ? 1.5 : 1.0;
        QVERIFY2(
            qAbs(middle - shot.height() / 2.0) <= allowed,
            qPrintable(QString("ink rows %1 to %2 in %3").arg(top).arg(bottom).arg(shot.height())));
    }

    // A caption re-set after painting (a language switch, a font change) is
    // placed as on a button that never showed the old one.
    void captionChangedAfterPaintingIsPlacedAfresh_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("points");
        QTest::newRow("new text") << "ホワイトボード" << 11;
        QTest::newRow("new font") << "Live" << 18;
    }
    // Each row changes one thing only: the first keeps the font at 11 points and changes the text,
    // the second keeps "Live" and changes the size. A position kept from the earlier painting
    // therefore shows up in either case.
    void captionChangedAfterPaintingIsPlacedAfresh()
    {
        QFETCH(QString, caption);
        QFETCH(int, points);
        auto shotOf = [](ImageButton &button, const QString &text, int size) {
            button.setFont(QFont("Arial", size));
            button.setText(text);
            return button.grab().toImage();
        };
        ImageButton changed("KIT_TEST_MODE", nullptr, QPoint());
        // The picture is thrown away; the call is there to make the button paint the old caption
        // once.
        shotOf(changed, "Live", 11);
        ImageButton fresh("KIT_TEST_MODE", nullptr, QPoint());
        QCOMPARE(shotOf(changed, caption, points), shotOf(fresh, caption, points));
    }

    void captionColourDefaultsToBlack()
    {
        ImageButton button("KIT_TEST_LARGE", nullptr, QPoint());
        QFont font("Arial");
        // Large bold stems cover some pixels completely, so the pure caption colour appears
        // somewhere and not only blends with the face.
        font.setPixelSize(24);
        font.setBold(true);
        button.setFont(font);
        button.setText("IIII");
        // Despite its name, finds the pixel furthest from the face, summed over the three
        // channels. Black is 270 away and yellow 320, and a blend of face and caption is always
        // nearer than the caption itself, so the result is the caption's own colour.
        auto darkest = [&] {
            const QImage shot = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QRgb far = normalColor;
            int best = 0;
            for (int y = 1; y < shot.height(); ++y) // row 0 holds the marker pixel
                for (int x = 0; x < shot.width(); ++x) {
                    const QRgb c = shot.pixel(x, y);
                    const int d = qAbs(qRed(c) - qRed(normalColor)) +
                                  qAbs(qGreen(c) - qGreen(normalColor)) +
                                  qAbs(qBlue(c) - qBlue(normalColor));
                    if (d > best) {
                        best = d;
                        far = c;
                    }
                }
            return far;
        };
        QCOMPARE(darkest(), qRgb(0, 0, 0));
        button.setCaptionColor(QColor(255, 255, 0));
        QCOMPARE(darkest(), qRgb(255, 255, 0));
    }

    // The mark shows for focus that came by Tab or Backtab, on all four
    // edges inside the button, and leaves the face alone; focus given by the
    // mouse or by the program shows none.
    void focusMarkOnlyForKeyboardFocus_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("marked");
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("Backtab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << false;
        QTest::newRow("program") << int(Qt::OtherFocusReason) << false;
    }
    void focusMarkOnlyForKeyboardFocus()
    {
        QFETCH(int, reason);
        QFETCH(bool, marked);
        QWidget window;
        window.resize(100, 80);
        auto *other = new ImageButton("KIT_TEST_ALL", &window, QPoint(0, 0));
        auto *button = new ImageButton("KIT_TEST_ALL", &window, QPoint(10, 40));
        window.show();
        window.activateWindow();
        // A widget gets the keyboard focus only in an active window, so the focus checks below
        // depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus(Qt::FocusReason(reason));
        QTRY_VERIFY(button->hasFocus());
        QCOMPARE(button->showsFocusMark(), marked);
        // Counts the edges that differ from the face, one sample per edge, one pixel inside the 61
        // by 23 picture. The result is 4 for a full mark, 0 for none, something between for a
        // broken one, and -1 if the middle was painted over.
        const auto edges = [&] {
            const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int changed = 0;
            for (QPoint at : {QPoint(30, 1), QPoint(1, 11), QPoint(59, 11), QPoint(30, 21)})
                changed += shot.pixel(at) != normalColor;
            // The face inside the mark keeps its picture.
            return shot.pixel(30, 11) == normalColor ? changed : -1;
        };
        QCOMPARE(edges(), marked ? 4 : 0);
        // Focus that moves on takes the mark with it.
        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(edges(), 0);
    }

    // Reached by Tab, Space, Return and Enter click the button before the
    // window's keys see them; after a mouse click Space stays the window's.
    void keyboardFocusTakesSpaceEnterAndMenu()
    {
        QWidget window;
        window.resize(100, 80);
        auto *first = new ImageButton("KIT_TEST_ALL", &window, QPoint(0, 0));
        auto *button = new ImageButton("KIT_TEST_ALL", &window, QPoint(10, 40));
        // Competes with the button for Space: a window shortcut normally acts before the focused
        // widget gets the key press, so its count tells which of the two took the key.
        QShortcut space(Qt::Key_Space, &window);
        QSignalSpy windowSpace(&space, &QShortcut::activated);
        QSignalSpy clicks(button, &ImageButton::clicked);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Gives Tab a known starting point; the next widget in creation order is the button under
        // test.
        first->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(first->hasFocus());
        QTest::keyClick(&window, Qt::Key_Tab);
        QTRY_VERIFY(button->hasFocus());
        QVERIFY(button->showsFocusMark());
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(windowSpace.count(), 0);
        // The menu key and Shift+F10 hold it, as a long press does, without a click.
        QSignalSpy holds(button, &ImageButton::hold);
        QTest::keyClick(button, Qt::Key_Menu);
        QTest::keyClick(button, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(holds.count(), 2);
        QCOMPARE(clicks.count(), 3);

        // Moves the focus away first. A button that already has it would get no new focus event
        // from the click, and the mark from Tab would have no reason to go.
        QTest::mouseClick(first, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(button->hasFocus());
        QVERIFY(!button->showsFocusMark());
        QTest::keyClick(button, Qt::Key_Space);
        // Three key clicks and the one by mouse make 4; Space added none and went to the window's
        // shortcut.
        QCOMPARE(clicks.count(), 4);
        QCOMPARE(windowSpace.count(), 1);
    }
};

// Supplies main() with a QApplication, which the widgets need.
QTEST_MAIN(tst_ImageButton)
#include "tst_ImageButton.moc"
