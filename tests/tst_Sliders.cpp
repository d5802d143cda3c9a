/*
 * Drives HorizontalSlider with hand-made mouse events and reads the values it emits through a
 * signal spy; where it paints its handle is found by colour in a grabbed picture. The expected
 * numbers rest on one geometry: the track leaves 6 pixels free at either end and is split into
 * equal cells, one per value of the range. A last test covers Slider, its visibility, orientation
 * and style sheet.
 */
#include "HorizontalSlider.h"
#include "Slider.h"
#include "TestHome.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {
const QRgb handleColor = qRgb(1, 254, 3);

// One solid, opaque colour, so the handle can be found by exact comparison even when it is painted
// at another size than 7 by 5.
QImage handlePicture()
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(handleColor);
    return image;
}

// Left column and width of the handle as painted along row `y`.
QPair<int, int> handleSpan(HorizontalSlider &slider, int y)
{
    const QImage shot = slider.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int left = -1, width = 0;
    for (int x = 0; x < shot.width(); ++x)
        if (shot.pixel(x, y) == handleColor) {
            if (left < 0)
                left = x;
            ++width;
        }
    // A row without any handle pixel gives {-1, 0}.
    return {left, width};
}

// The event reaches the widget directly and is handled before this returns, so the slider need not
// be shown and the spy can be read at once.
void send(QWidget &widget, QEvent::Type type, int x, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(x, 5), button, buttons, {});
    QCoreApplication::sendEvent(&widget, &event);
}
} // namespace

class tst_Sliders : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void clickPicksTheValueOfItsCell_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("expected");
        // 113 - 12 leaves 101 track pixels for 101 values, one pixel each, so the value is x - 6.
        // Clicks beside the track take the nearest end.
        QTest::newRow("113 px, 0..100, track start") << 113 << 0 << 100 << 6 << 0;
        QTest::newRow("113 px, 0..100, track end") << 113 << 0 << 100 << 106 << 100;
        QTest::newRow("113 px, 0..100, middle") << 113 << 0 << 100 << 56 << 50;
        QTest::newRow("113 px, 0..100, just left of the track") << 113 << 0 << 100 << 5 << 0;
        QTest::newRow("113 px, 0..100, left edge") << 113 << 0 << 100 << 0 << 0;
        QTest::newRow("113 px, 0..100, right of the track") << 113 << 0 << 100 << 112 << 100;
        // 200 track pixels for 10 values make cells of 20: (25 - 6) / 20 is still 0, (26 - 6) / 20
        // is 1.
        QTest::newRow("212 px, 0..9, last pixel of cell 0") << 212 << 0 << 9 << 25 << 0;
        QTest::newRow("212 px, 0..9, first pixel of cell 1") << 212 << 0 << 9 << 26 << 1;
        QTest::newRow("113 px, 10..20, track start") << 113 << 10 << 20 << 6 << 10;
        QTest::newRow("113 px, 10..20, track end") << 113 << 10 << 20 << 106 << 20;
        QTest::newRow("empty range 0..-1") << 113 << 0 << -1 << 50 << 0;
    }
    void clickPicksTheValueOfItsCell()
    {
        QFETCH(int, width);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, x);
        QFETCH(int, expected);
        HorizontalSlider slider(handlePicture());
        slider.resize(width, 12);
        slider.setRange(minimum, maximum);
        QSignalSpy changes(&slider, &HorizontalSlider::valueChanged);
        send(slider, QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton);
        // Checked first, because the next line reads the first signal and needs one to exist.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toInt(), expected);
    }

    void pressMoveAndReleaseEachEmit()
    {
        HorizontalSlider slider(handlePicture());
        slider.resize(113, 12);
        slider.setHandleWidth(20);
        QSignalSpy changes(&slider, &HorizontalSlider::valueChanged);
        send(slider, QEvent::MouseButtonPress, 10, Qt::RightButton, Qt::RightButton);
        send(slider, QEvent::MouseMove, 30, Qt::NoButton, Qt::RightButton);
        send(slider, QEvent::MouseMove, 40, Qt::NoButton, Qt::RightButton);
        send(slider, QEvent::MouseButtonRelease, 50, Qt::RightButton, Qt::NoButton);
        QCOMPARE(changes.count(), 4);
        QList<int> values;
        for (const auto &args : changes)
            values << args.at(0).toInt();
        // No range is set, so this counts on a default of 0..100: at one pixel per value, 10, 30,
        // 40 and 50 less 6 give these. Each event emits, with the right button too.
        QCOMPARE(values, (QList<int>{4, 24, 34, 44}));
        QCOMPARE(handleSpan(slider, 1).first, 40); // the handle shows the released value
    }

    void handleSitsInTheMiddleOfItsCell_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("handleWidth");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("113 px, value 50") << 113 << 20 << 100 << 50 << 46;
        // Cell 3 has its middle at 3.5 * 20 + 6 = 76; 21 / 2 counts as 10, which gives 66.
        QTest::newRow("odd handle width halves by integer division") << 212 << 21 << 9 << 3 << 66;
        // The handle stops where the track ends: 113 - 6 - 20 = 87.
        QTest::newRow("value above the range at the right end") << 113 << 20 << 100 << 150 << 87;
        QTest::newRow("value below the range at the left end") << 113 << 20 << 100 << -50 << 6;
        // Here the right limit, 50 - 6 - 96, is negative and the left limit of 6 wins; only 44
        // pixels of the handle are visible.
        QTest::newRow("handle wider than the track") << 50 << 96 << 100 << 50 << 6;
    }
    void handleSitsInTheMiddleOfItsCell()
    {
        QFETCH(int, width);
        QFETCH(int, handleWidth);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, expected);
        HorizontalSlider slider(handlePicture());
        slider.resize(width, 12);
        slider.setHandleWidth(handleWidth);
        slider.setRange(0, maximum);
        QSignalSpy changes(&slider, &HorizontalSlider::valueChanged);
        slider.setValue(value);
        // Setting the value from code is silent; mouse events emit.
        QCOMPARE(changes.count(), 0);
        const auto span = handleSpan(slider, 1);
        QCOMPARE(span.first, expected);
        QCOMPARE(span.second, qMin(handleWidth, width - expected));
        // The handle is 4 pixels shorter than the slider.
        QCOMPARE(handleSpan(slider, 7).first, expected);
        QCOMPARE(handleSpan(slider, 8).first, -1);
    }

    void outOfRangeValueIsKeptUnclamped()
    {
        HorizontalSlider slider(handlePicture());
        slider.resize(113, 12);
        slider.setHandleWidth(20);
        slider.setValue(150);
        QCOMPARE(handleSpan(slider, 1).first, 87);
        // Widening the range afterwards shows the stored 150, not a clamped 100.
        slider.setRange(0, 200);
        // The cell's middle less half the handle, cut to 71; a value clamped to 100 would stand at
        // 46.
        QCOMPARE(handleSpan(slider, 1).first, int(101.0 / 201 * 150.5 + 6 - 10));
    }

    void showOrHideFlipsVisibility()
    {
        QWidget parent;
        // Declared after its parent, the slider is destroyed first and leaves the parent's child
        // list, so the parent never deletes an object on the stack.
        Slider slider(Qt::Vertical, &parent);
        parent.show();
        QVERIFY(slider.isVisible());
        slider.showOrHide();
        QVERIFY(slider.isHidden());
        slider.showOrHide();
        QVERIFY(slider.isVisible());
        QCOMPARE(slider.orientation(), Qt::Vertical);
        QVERIFY(slider.styleSheet().contains("QSlider::groove:vertical {  border-image: "
                                             "url(:/icons/Background/POP_VOL_BK.png);"));
    }
};

QTEST_MAIN(tst_Sliders)
#include "tst_Sliders.moc"
