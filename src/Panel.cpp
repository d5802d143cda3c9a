/*
 * Lays out titled groups of buttons in a two-column grid and folds them. Titles and buttons share
 * one list in the order they were added, and a second list holds the positions of the titles, so a
 * group is what lies between one title and the next. Whether a widget is enabled decides if it
 * takes part: folding passes over disabled widgets, and showAllGroups hides them.
 */
#include "Panel.h"

#include "ImageButton.h"

#include <QGridLayout>
#include <QPainter>

Panel::Panel(QWidget *parent)
    : QWidget(parent), topImage(QString(":/icons/Background_Sub/ICON_BK_TOP.png")),
      midImage(QString(":/icons/Background_Sub/ICON_BK_MID.png")),
      bottomImage(QString(":/icons/Background_Sub/ICON_BK_BOT.png")), grid(new QGridLayout(this))
{
    grid->setSpacing(0);
    grid->setContentsMargins(0, 5, 4, 5);
    setFixedWidth(midImage.width());
}

void Panel::addGroup(const QString &title)
{
    auto *button = new ImageButton("TOOL_TITLE_OPEN", this, QPoint(0, 0));
    connect(button, &ImageButton::clicked, this, &Panel::toggleGroup);
    button->setText(title);
    button->describe(tr("%1: fold or open").arg(title));
    QFont font("Arial");
    font.setPointSize(10);
    button->setFont(font);
    button->setCaptionColor(Qt::white);
    // Taken before the append, so it is the title's own position in the list.
    titleIndexes.append(widgets.size());
    widgets.append(button);
    // A title always starts a row of its own.
    if (column == 1)
        ++row;
    grid->addWidget(button, row, 0, 1, 2);
    ++row;
    column = 0;
}

// Fills left to right: at row 3, column 1, n is 2, so the next widget goes to row 4, column 0.
void Panel::addButton(QWidget *widget)
{
    widgets.append(widget);
    grid->addWidget(widget, row, column);
    const int n = column + 1;
    row += n / 2;
    column = n % 2;
}

void Panel::addStretch()
{
    if (column == 1)
        ++row;
    // The spacer asks for 10000 pixels but may shrink to nothing, so it takes the spare height and
    // keeps the rows together at the top. The row is not advanced past it: call this last.
    grid->addItem(new QSpacerItem(0, 10000, QSizePolicy::Maximum, QSizePolicy::Maximum), row, 0, 1,
                  2);
}

void Panel::showAllGroups()
{
    // isEnabledTo leaves the panel's own state out, so disabling the whole panel does not count as
    // disabling its buttons.
    for (QWidget *widget : qAsConst(widgets))
        widget->setVisible(widget->isEnabledTo(this));
    for (int index : qAsConst(titleIndexes))
        static_cast<ImageButton *>(widgets[index])->setImage("TOOL_TITLE_OPEN");
}

// Must be reached through a title's signal, as sender() names the group. With titles at 0 and 12,
// a click on the first toggles 1 to 11; the last group runs to the end of the list.
void Panel::toggleGroup()
{
    auto *title = qobject_cast<ImageButton *>(sender());
    const int t = widgets.indexOf(title);
    const int next = titleIndexes.indexOf(t) + 1;
    if (t < 0 || next == 0)
        return;
    const int end = next < titleIndexes.size() ? titleIndexes[next] : widgets.size();
    bool open = false;
    for (int i = t + 1; i < end; ++i) {
        QWidget *member = widgets[i];
        // Skipped so that opening a group does not bring up a button the current mode has
        // disabled. The title's picture follows the last member toggled.
        if (!member->isEnabledTo(this))
            continue;
        member->setVisible(member->isHidden());
        open = !member->isHidden();
    }
    title->setImage(open ? "TOOL_TITLE_OPEN" : "TOOL_TITLE_CLOSE");
}

void Panel::resizeEvent(QResizeEvent *event)
{
    // Stretched once per size, not at each paint; the middle takes what the top and bottom slices
    // leave.
    midScaled = midImage.stretched(
        QSize(midImage.width(), height() - topImage.height() - bottomImage.height()));
    QWidget::resizeEvent(event);
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    topImage.draw(painter, QPoint(0, 0));
    midScaled.draw(painter, QPoint(0, topImage.height()));
    bottomImage.draw(painter, QPoint(0, topImage.height() + midScaled.height()));
}
