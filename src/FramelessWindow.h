#pragma once

#include "SkinImage.h"

#include <QWidget>

// A window without a system frame whose face is one picture; the user moves
// it by dragging its top 26 rows.
class FramelessWindow : public QWidget
{
    Q_OBJECT
public:
    FramelessWindow(const SkinImage &background, bool tool, QWidget *parent = nullptr);

    void setBackground(const SkinImage &picture);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // On Wayland a window cannot place itself: the compositor has to run
    // moves and resizes. False elsewhere, or when the compositor refuses.
    bool startSystemMove();
    bool startSystemResize(Qt::Edges edges);
    // A maximised, minimised or full-screen window is not dragged by hand.
    bool placeable() const;

private:
    SkinImage background;
    QPoint dragOffset;
    bool dragging = false;
};
