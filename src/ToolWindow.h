#pragma once

#include "FramelessWindow.h"

#include <QPointer>

class ImageButton;
class QLabel;

// A floating popup with a title and a close button, kept beside the button
// (its anchor) that opened it while the parent window moves or resizes.
// Closing only hides it; its owner deletes it.
class ToolWindow : public FramelessWindow
{
    Q_OBJECT
public:
    ToolWindow(const QImage &background, ImageButton *anchor, QWidget *parent,
               const QString &title);

    ImageButton *anchorButton() const { return anchor; }
    void placeBesideAnchor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    QLabel *titleLabel = nullptr;
    QPointer<ImageButton> anchor; // not owned
    ImageButton *closeButton;
};
