#include "ToolWindow.h"

#include "ImageButton.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace {
// Rows 0 to 17 of every popup picture; a dark line follows at row 18.
constexpr int TitleBandHeight = 18;
} // namespace

ToolWindow::ToolWindow(const QImage &background, ImageButton *anchor, QWidget *parent,
                       const QString &title)
    : FramelessWindow(background, true, parent),
      closeButton(new ImageButton("POPUP_CLOSE", this, QPoint(0, 0)))
{
    closeButton->describe(tr("Close"));
    connect(closeButton, &ImageButton::clicked, this, &ToolWindow::close);
    this->anchor = anchor;
    if (parent)
        parent->installEventFilter(this);
    placeBesideAnchor();
    titleLabel = new QLabel(title, this);
    titleLabel->setStyleSheet("font-family: Arial; font-size: 14px; color: white;");
    titleLabel->move(8, 2);
    // As tall as the title band leaves below it: a script whose font has a
    // taller line than Arial (Japanese, Chinese) is centred in the band
    // instead of hanging over its lower edge.
    titleLabel->setFixedHeight(TitleBandHeight - titleLabel->y());
}

void ToolWindow::placeBesideAnchor()
{
    if (!anchor)
        return;
    // The screen that shows the anchor, not the primary one: a popup stays on
    // the monitor the user is working on.
    QScreen *screen = QGuiApplication::screenAt(anchor->mapToGlobal(anchor->rect().center()));
    if (!screen)
        screen = anchor->screen();
    const QRect available = screen->availableGeometry();
    // Three empty columns between the anchor and the window, tops level.
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width() + 3, 0));
    // Lifted to stay above the bottom of that screen's available area; never
    // moved sideways.
    const int bottom = available.y() + available.height();
    if (at.y() + height() > bottom)
        at.setY(bottom - height());
    move(at);
}

bool ToolWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeBesideAnchor();
    return false;
}

void ToolWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        closeButton->click();
    else
        FramelessWindow::keyPressEvent(event);
}

void ToolWindow::resizeEvent(QResizeEvent *event)
{
    closeButton->move(width() - 18, 4);
    FramelessWindow::resizeEvent(event);
}

QButtonGroup *ToolWindow::addChoiceRow(const QStringList &pictures, const QStringList &names,
                                       QPoint first, int step)
{
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < pictures.size(); ++i) {
        auto *button = new ImageButton(pictures[i], this, first + QPoint(step * i, 0));
        button->describe(names.value(i));
        button->setCheckable(true);
        group->addButton(button, i);
    }
    return group;
}

QStringList ToolWindow::inRow(const QString &row, const QStringList &items)
{
    QStringList names;
    for (const QString &item : items)
        names << tr("%1: %2").arg(row, item);
    return names;
}
