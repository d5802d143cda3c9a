#pragma once

#include "ToolWindow.h"

// The about box: the version and how to reach the maker, with links that open
// in the system's browser and mail program.
class AboutToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    AboutToolWindow(ImageButton *anchor, QWidget *parent, const SkinImage &background);

private slots:
    void AboutOk();

private:
    // A label whose links open in the system's browser or mail program.
    void addLabel(const QString &text, int x, int y);
    QString link(const char *target, const char *text) const;
};
