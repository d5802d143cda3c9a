#pragma once

#include "ToolWindow.h"

#include <QList>
#include <QStringList>

class ImageCanvas;
class Session;
class QButtonGroup;
class QComboBox;

// Colour, font family and point size of the current canvas's text tool.
// Every choice goes to the canvas at once, which applies it to the text
// being edited.
class TextToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    TextToolWindow(ImageButton *anchor, QWidget *parent, Session &session);

private slots:
    void modeChanged();
    void colorChanged(int index);
    void fontFaceChanged();
    void fontSizeChanged();

private:
    Session &session;
    ImageCanvas *canvas;
    QComboBox *fontCombo;
    QComboBox *sizeCombo;
    QStringList fontFamilies;
    QList<int> fontSizes;
    QButtonGroup *colorButtons;
};
