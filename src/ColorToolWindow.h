#pragma once

#include "ToolWindow.h"

class ImageCanvas;
class Session;
class QButtonGroup;

// The options of a drawing tool: line width, and with their labels given,
// line colour and fill colour. Choices go straight into the current canvas.
class ColorToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    // An empty colour label leaves out the colour and fill rows; an empty fill
    // label leaves out the fill row.
    ColorToolWindow(ImageButton *anchor, QWidget *parent, Session &session, const QString &title,
                    const QString &widthLabel, const QString &colorLabel, const QString &fillLabel);

private slots:
    void modeChanged();
    void lineWidthChanged(int index);
    void colorChanged(int index);
    void fillColorChanged(int index);

private:
    Session &session;
    ImageCanvas *canvas;
    bool hasColorRow;
    bool hasFillRow;
    QButtonGroup *widthButtons = nullptr;
    QButtonGroup *colorButtons = nullptr;
    QButtonGroup *fillButtons = nullptr;
};
