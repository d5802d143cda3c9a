/*
 * Fills a combo box with intervals in seconds, selects the configured one and writes each later
 * choice straight to the configuration.
 */
#include "TimeLapseToolWindow.h"

#include "Config.h"
#include "ImageButton.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace {

const QList<int> Intervals = {0, 1, 2, 3, 5, 10, 15, 20, 30, 60};

} // namespace

TimeLapseToolWindow::TimeLapseToolWindow(ImageButton *anchor, QWidget *parent)
    : ToolWindow(SkinImage(":/icons/Background/POP_BK_COLOR_1LINE.png"), anchor, parent,
                 tr("Time-lapse")),
      intervalCombo(new QComboBox(this))
{
    setStyleSheet(RowLabelStyle); // the title keeps its own
    (new QLabel(tr("Interval"), this))->move(8, 22);
    intervalCombo->setObjectName("timeLapseCombo");
    intervalCombo->setStyleSheet("font-family: Calibri; font-size: 10;");
    // An interval set in the settings file by hand is offered too.
    const int current = Config::instance()->timeLapse();
    QList<int> intervals = Intervals;
    // Inserted in ascending order and only if absent, so no entry appears twice: a setting of 7
    // lands between 5 and 10.
    if (!intervals.contains(current))
        intervals.insert(std::upper_bound(intervals.begin(), intervals.end(), current), current);
    // The seconds travel as item data, so the handler never parses the translated text; 0 is shown
    // as Off.
    for (const int seconds : intervals)
        intervalCombo->addItem(seconds ? tr("%1 s").arg(seconds) : tr("Off"), seconds);
    // Selected before the signal is connected, so opening the window does not write the setting
    // back.
    intervalCombo->setCurrentIndex(intervals.indexOf(current));
    intervalCombo->setAccessibleName(tr("Time-lapse"));
    intervalCombo->setFixedWidth(130);
    intervalCombo->move(150, 19);
    connect(intervalCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { Config::instance()->setTimeLapse(intervalCombo->currentData().toInt()); });
}
