#pragma once

#include "FramelessWindow.h"

#include <QPointer>

class ImageButton;
class QButtonGroup;
class QLabel;

// A floating popup with a title and a close button, kept beside the button
// (its anchor) that opened it while the parent window moves or resizes.
// Closing only hides it; its owner deletes it.
class ToolWindow : public FramelessWindow
{
    Q_OBJECT
public:
    ToolWindow(const SkinImage &background, ImageButton *anchor, QWidget *parent,
               const QString &title);

    ImageButton *anchorButton() const { return anchor; }
    void placeBesideAnchor();
    // The title, its glyphs centred in the title band whatever its script.
    void setTitle(const QString &title);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Escape in the popup itself does what its close button does.
    void keyPressEvent(QKeyEvent *event) override;

    // The option rows' labels.
    static constexpr const char *RowLabelStyle =
        "font-family: Arial; font-size: 15px; color: white;";

    // One exclusive row of checkable picture buttons: button i shows
    // pictures[i], is described by names[i], sits at first + (step * i, 0)
    // and has the id i.
    QButtonGroup *addChoiceRow(const QStringList &pictures, const QStringList &names, QPoint first,
                               int step);
    // Names of buttons in a labelled row ("Fill Color: Red"): two rows of
    // the same colours still name each button apart.
    static QStringList inRow(const QString &row, const QStringList &items);

    QLabel *titleLabel = nullptr;
    QPointer<ImageButton> anchor; // not owned
    ImageButton *closeButton;
};
