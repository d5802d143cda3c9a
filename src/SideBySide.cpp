/*
 * Lays out one or two canvases on a page and lets a press choose which one the session works on.
 * Whether the pair is on is not stored here: isOn asks the session for its right pane, so turnOn
 * and turnOff change the session before they lay out and repaint. The event filter only sets the
 * session's current canvas; the session's signal then reaches currentChanged, which carries the
 * drawing style over and moves the frame that paintEvent draws.
 */
#include "SideBySide.h"

#include "ImageCanvas.h"
#include "Session.h"
#include "SkinPalette.h"

#include <QEvent>
#include <QPainter>
#include <QStackedWidget>

#include <algorithm>

namespace {

// The tool and its pen, fill and text settings, so that the pen the teacher
// chose draws in either pane.
void carryStyle(const ImageCanvas *from, ImageCanvas *to)
{
    to->setTool(from->tool);
    to->lineWidth = from->lineWidth;
    to->penColor = from->penColor;
    to->fillEnabled = from->fillEnabled;
    to->fillColor = from->fillColor;
    to->setTextColor(from->textColor);
    to->setTextFontFamily(from->textFontFamily);
    to->setTextFontSize(from->textFontSize);
}

QImage scaledToHeight(const QImage &picture, int height)
{
    // A picture that already has the height is passed through, so it is not resampled.
    return picture.height() == height ? picture
                                      : picture.scaledToHeight(height, Qt::SmoothTransformation);
}

} // namespace

SideBySide::SideBySide(Session &session, ImageCanvas *live, ImageCanvas *compare,
                       QStackedWidget *display)
    : QWidget(display), session(session), live(live), compare(compare), active(live)
{
    setObjectName("sideBySide");
    // Inserted while live is still a page, since its index is the place to take. Removing live
    // first would lose that index.
    display->insertWidget(display->indexOf(live), this);
    for (ImageCanvas *pane : {live, compare}) {
        display->removeWidget(pane);
        pane->setParent(this);
        pane->installEventFilter(this);
    }
    // setParent hides a widget, so live has to be shown again explicitly.
    live->show();
    compare->hide();
    // Connected before the panel's buttons read the new canvas's state.
    connect(&session, &Session::currentCanvasChanged, this, &SideBySide::currentChanged);
}

bool SideBySide::isOn() const
{
    return session.right() == compare;
}

void SideBySide::compareWithFrozenCopy()
{
    const QImage frame = live->copySourceFrame();
    // rotation counts the turns, and rotate makes one at a time: a live pane at 3 gives three
    // calls on the copy.
    const int turns = live->viewState().rotation;
    compare->showAfresh(frame);
    for (int turn = 0; turn < turns; ++turn)
        compare->rotate();
    // Composed at once, so that a snapshot right away shows the turn too.
    if (turns)
        compare->stillImageCaptured(frame);
    turnOn();
}

bool SideBySide::compareWith(const QImage &picture)
{
    if (picture.isNull())
        return false;
    compare->showAfresh(picture);
    turnOn();
    return true;
}

void SideBySide::turnOn()
{
    // The session comes first, because layoutPanes and paintEvent ask isOn and would otherwise
    // still treat the page as single.
    session.setPanes(live, compare);
    compare->show();
    // On a hidden page the refresh waits for showEvent.
    if (isVisible())
        compare->startRefresh();
    layoutPanes();
    update();
}

void SideBySide::turnOff()
{
    // Done before the panes are cleared and compare is hidden, so that the session is not left
    // working on a hidden canvas. Another mode's canvas stays current.
    if (session.currentCanvas() == compare)
        session.setCurrentCanvas(live);
    session.setPanes(nullptr, nullptr);
    compare->stopRefresh();
    compare->hide();
    layoutPanes();
    update();
}

QImage SideBySide::pairPicture(const QImage &left, const QImage &right)
{
    if (left.isNull() || right.isNull())
        return QImage();
    // For 1920x1080 beside 800x600 the height is 1080, the right picture becomes 1440x1080 and the
    // pair 3360x1080.
    const int height = std::max(left.height(), right.height());
    const QImage a = scaledToHeight(left, height);
    const QImage b = scaledToHeight(right, height);
    QImage pair(a.width() + b.width(), height, QImage::Format_RGB32);
    QPainter painter(&pair);
    // The new image's pixels are uninitialised. Source mode overwrites them, where blending a
    // translucent picture would mix them in.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, a);
    painter.drawImage(a.width(), 0, b);
    return pair;
}

QImage SideBySide::shownPicture() const
{
    return pairPicture(live->copyDisplayImage(), compare->copyDisplayImage());
}

bool SideBySide::eventFilter(QObject *watched, QEvent *event)
{
    // The press that makes a pane active also goes on to draw in it.
    if (event->type() == QEvent::MouseButtonPress && isOn() && watched != session.currentCanvas())
        session.setCurrentCanvas(watched == live ? live : compare);
    return QWidget::eventFilter(watched, event);
}

void SideBySide::currentChanged()
{
    ImageCanvas *now = session.currentCanvas();
    if (now != live && now != compare)
        return; // another mode: the pane active last stays so
    // The style is copied only on a real change of pane. After a visit to another mode, active
    // still names the pane used before it, so the style comes from there.
    if (active && active != now)
        carryStyle(active, now);
    active = now;
    update();
}

QRect SideBySide::slotOf(const ImageCanvas *pane) const
{
    // An odd pixel goes to the right: at width 1001, half is 498, and the right slot starts at 502
    // and is 499 wide.
    const int half = (width() - Divider) / 2;
    if (pane == live)
        return QRect(0, 0, half, height());
    return QRect(half + Divider, 0, width() - half - Divider, height());
}

void SideBySide::layoutPanes()
{
    if (!isOn()) {
        live->setGeometry(rect());
        return;
    }
    // The panes cover the page as its children, so the frame shows only in the strip left free
    // around them.
    const QMargins frame(Marker, Marker, Marker, Marker);
    live->setGeometry(slotOf(live) - frame);
    compare->setGeometry(slotOf(compare) - frame);
}

void SideBySide::resizeEvent(QResizeEvent *)
{
    layoutPanes();
}

void SideBySide::paintEvent(QPaintEvent *)
{
    if (!isOn() || (active != live && active != compare))
        return;
    QPainter painter(this);
    const QRect slot = slotOf(active);
    const QColor accent = SkinPalette::palette().color(QPalette::Highlight);
    const QMargins inner(Marker, Marker, Marker, Marker);
    // A frame of Marker pixels around the pane: the slot less the pane.
    painter.setClipRegion(QRegion(slot).subtracted(QRegion(slot - inner)));
    painter.fillRect(slot, accent);
}

void SideBySide::showEvent(QShowEvent *)
{
    if (isOn())
        compare->startRefresh();
}

void SideBySide::hideEvent(QHideEvent *)
{
    compare->stopRefresh();
}
