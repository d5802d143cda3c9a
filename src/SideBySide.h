#pragma once

#include <QPointer>
#include <QWidget>

class ImageCanvas;
class QImage;
class QStackedWidget;
class Session;

// The Live page: the camera's canvas and, while side by side is on, a second
// canvas beside it with a still picture to compare with (a frozen copy of the
// camera's picture or a photograph). Each pane keeps its own zoom, pan, turn
// and drawings. A press in a pane makes it the session's current canvas, which
// the side panel acts on, and the drawing style goes with it. With side by
// side off the camera's canvas fills the page alone, as any mode's canvas does.
class SideBySide : public QWidget
{
    Q_OBJECT
public:
    // Takes the camera's canvas's place among display's pages; both canvases
    // become the page's children.
    SideBySide(Session &session, ImageCanvas *live, ImageCanvas *compare, QStackedWidget *display);

    bool isOn() const;
    ImageCanvas *livePane() const { return live; }
    ImageCanvas *comparePane() const { return compare; }

    // On, beside the camera's picture as the camera gives it now, turned as
    // the camera's pane is; zoom and drawings start afresh.
    void compareWithFrozenCopy();
    // On, beside picture; false for a null picture, and nothing changes.
    bool compareWith(const QImage &picture);
    // The camera's pane alone again.
    void turnOff();

    // What a snapshot saves: the composed pictures of both panes in a row,
    // each smoothly scaled to the larger of their heights.
    static QImage pairPicture(const QImage &left, const QImage &right);
    QImage shownPicture() const;

    static constexpr int Divider = 4; // pixels between the panes' frames
    static constexpr int Marker = 2;  // the active pane's frame

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void turnOn();
    void layoutPanes();
    // The session's current canvas changed: a pane that becomes current
    // takes the drawing style of the pane current before it.
    void currentChanged();
    // The part of the page a pane and its frame take.
    QRect slotOf(const ImageCanvas *pane) const;

    Session &session;
    ImageCanvas *live;
    ImageCanvas *compare;
    QPointer<ImageCanvas> active;
};
