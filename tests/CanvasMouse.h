#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QVector>
#include <QWidget>

// Drawing on a canvas with the left button, as the user does.
using Points = QVector<QPoint>;
Q_DECLARE_METATYPE(Points)

inline void sendMouse(QWidget &widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Press at the first point, move through the rest, release at the last.
inline void drag(QWidget &widget, const Points &path)
{
    sendMouse(widget, QEvent::MouseButtonPress, path.first());
    for (int i = 1; i < path.size(); ++i)
        sendMouse(widget, QEvent::MouseMove, path[i]);
    sendMouse(widget, QEvent::MouseButtonRelease, path.last());
}

inline void click(QWidget &widget, QPoint at)
{
    drag(widget, {at});
}
