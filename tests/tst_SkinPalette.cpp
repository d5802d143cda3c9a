#include "SkinPalette.h"
#include "TestHome.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include <cmath>

namespace {
double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The share of a picture's pixels darker than the middle grey.
double darkShare(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    qint64 dark = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            dark += qGray(rgb.pixel(x, y)) < 128;
    return double(dark) / (rgb.width() * rgb.height());
}
} // namespace

// The skin's colours for the dialogs and tooltips Qt draws itself.
class tst_SkinPalette : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void initTestCase() { SkinPalette::apply(); }

    // Every text on its ground reads at 4.5:1 at least, in each colour group
    // where it shows (a disabled entry is meant to read fainter).
    void textsAreLegibleOnTheirGrounds_data()
    {
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("ground");
        QTest::newRow("window text") << int(QPalette::WindowText) << int(QPalette::Window);
        QTest::newRow("field text") << int(QPalette::Text) << int(QPalette::Base);
        QTest::newRow("list rows") << int(QPalette::Text) << int(QPalette::AlternateBase);
        QTest::newRow("button text") << int(QPalette::ButtonText) << int(QPalette::Button);
        QTest::newRow("selection") << int(QPalette::HighlightedText) << int(QPalette::Highlight);
        QTest::newRow("tooltip") << int(QPalette::ToolTipText) << int(QPalette::ToolTipBase);
        QTest::newRow("link") << int(QPalette::Link) << int(QPalette::Base);
    }
    void textsAreLegibleOnTheirGrounds()
    {
        QFETCH(int, text);
        QFETCH(int, ground);
        for (const QPalette &palette : {QApplication::palette(), QToolTip::palette()}) {
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                const QColor t = palette.color(group, QPalette::ColorRole(text));
                const QColor g = palette.color(group, QPalette::ColorRole(ground));
                QVERIFY2(
                    contrast(t, g) >= 4.5,
                    qPrintable(
                        QString("%1 on %2: %3:1").arg(t.name(), g.name()).arg(contrast(t, g))));
            }
        }
        // Dark grounds, as the skin's.
        QVERIFY(luminance(QApplication::palette().color(QPalette::ColorRole(ground))) < 0.1 ||
                ground == QPalette::Highlight);
    }

    // The dialogs appear as the user sees them: Qt's own file dialog and a
    // message box are dark, with their texts in the palette's light colour.
    void dialogsAreDark()
    {
        QCOMPARE(QApplication::style()->objectName().toLower(), QString("fusion"));
        QFileDialog files(nullptr, QString(), home.path());
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.show();
        QVERIFY(QTest::qWaitForWindowExposed(&files));
        QVERIFY2(darkShare(files.grab().toImage()) > 0.8,
                 qPrintable(QString::number(darkShare(files.grab().toImage()))));

        QMessageBox box(QMessageBox::Question, "Question", "Continue?",
                        QMessageBox::Yes | QMessageBox::No);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(darkShare(box.grab().toImage()) > 0.8);
        auto *label = box.findChild<QLabel *>("qt_msgbox_label");
        QVERIFY(label);
        QVERIFY(contrast(label->palette().color(label->foregroundRole()),
                         label->palette().color(QPalette::Window)) >= 4.5);
    }
};

QTEST_MAIN(tst_SkinPalette)
#include "tst_SkinPalette.moc"
