/*
 * Switches a window between its normal layout and one child filling the screen. Entering records
 * the maximised state, geometry, focus and hidden parts, and leaving restores from those records.
 * Both set the flag first and emit changed() only after the window state is requested.
 */
#include "FullScreen.h"

#include <QDebug>
#include <QWidget>

FullScreen::FullScreen(QWidget *window, QWidget *picture)
    : QObject(window), window(window), picture(picture)
{
}

void FullScreen::toggle()
{
    on ? leave() : enter();
}

void FullScreen::enter()
{
    if (on)
        return;
    // Only the maximised bit is kept, so leave() can OR it back without bringing in other states.
    stateBefore = window->windowState() & Qt::WindowMaximized;
    // A maximised window returns to its place before it was maximised when
    // it is restored later; the full-screen geometry is never that place.
    geometryBefore = stateBefore ? window->normalGeometry() : window->geometry();
    on = true;
    hideParts();
    window->setWindowState((window->windowState() & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
    emit changed();
    qDebug() << "full screen on, window was" << geometryBefore << "maximized" << bool(stateBefore);
}

void FullScreen::leave()
{
    if (!on)
        return;
    on = false;
    showParts();
    window->setWindowState((window->windowState() & ~Qt::WindowFullScreen) | stateBefore);
    if (!stateBefore && geometryBefore.isValid())
        window->setGeometry(geometryBefore);
    emit changed();
    qDebug() << "full screen off, window" << window->geometry();
}

void FullScreen::withPartsShown(const std::function<void()> &change)
{
    if (!on) {
        change();
        return;
    }
    // This empties the hidden list, so hideParts() collects it afresh and a part the change hid
    // stays hidden after leave().
    showParts();
    change();
    hideParts();
}

void FullScreen::hideParts()
{
    QWidget *focus = window->focusWidget();
    if (focus && !picture->isAncestorOf(focus)) {
        focusBefore = focus;
        picture->setFocus(Qt::OtherFocusReason);
    }
    const auto parts = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *part : parts) {
        // Parts already hidden stay off the list, or leaving would show them; separate windows
        // such as dialogs are left alone.
        if (part == picture || part->isWindow() || !part->isVisibleTo(window))
            continue;
        hidden.append(part);
        part->hide();
    }
}

void FullScreen::showParts()
{
    for (const QPointer<QWidget> &part : qAsConst(hidden)) {
        // Null when the part was deleted while hidden.
        if (part)
            part->show();
    }
    hidden.clear();
    // Works only after the loop above, since a part still hidden is not visible.
    if (focusBefore && focusBefore->isVisible())
        focusBefore->setFocus(Qt::OtherFocusReason);
    focusBefore = nullptr;
}
