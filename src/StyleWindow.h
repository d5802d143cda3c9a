#pragma once

#include "FramelessWindow.h"

class ImageButton;

// The skinned top-level frame: a nine-slice border, minimise, maximise and
// close buttons, and resizing from every edge and corner. Subclasses place
// their contents in layoutContents(), called after every resize.
class StyleWindow : public FramelessWindow
{
    Q_OBJECT
public:
    StyleWindow();

    enum ResizeZone
    {
        Near = 0,
        Middle = 1,
        Far = 2
    };

public slots:
    void minimize();
    void maximize();

protected:
    virtual void layoutContents() = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void resizeTo(QPoint mouse);

    // The top-left slot stays empty: the top and left strips start at 0.
    SkinImage topLeft, topRight, bottomLeft, bottomRight;
    SkinImage top, bottom, left, right;
    SkinImage topSource, bottomSource, leftSource, rightSource;
    ImageButton *minimizeButton;
    ImageButton *maximizeButton;
    ImageButton *closeButton;
    ResizeZone horizontalZone = Middle;
    ResizeZone verticalZone = Middle;
    bool resizing = false;
    QRgb centreColor;
};
