#pragma once

#include "ToolWindow.h"

class CaptureCommands;
class QComboBox;
class PathField;

// The camera, snapshot and folder settings. Edits stay in the fields until OK
// stores them all and applies them to the camera (the power-line frequency
// only when it was changed); closing otherwise drops them.
class SettingsToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    SettingsToolWindow(ImageButton *anchor, QWidget *parent, CaptureCommands &capture);

private slots:
    void resolutionChanged(int index);
    void snapshotFileBrowse();
    void recordFileBrowse();
    void settingsOk();

private:
    // Each section starts at its top y and returns its height.
    int addComboSection(int y, const QString &label, QComboBox *combo);
    int addFolderSection(int y, const QString &label, PathField *edit,
                         void (SettingsToolWindow::*browse)());
    int addResolutionSection(int y);
    void addFlickerEntries();
    int addCameraSection(int y);
    ImageButton *addButton(const QString &caption, const QPoint &position);
    void browseFolder(PathField *edit);

    CaptureCommands &capture;
    int acceptedResolutionIndex = -1;
    int shownFlickerIndex = -1;
    QComboBox *flickerCombo;
    QComboBox *resolutionCombo;
    QComboBox *captureCombo;
    QComboBox *timeCombo;
    PathField *snapshotPathEdit;
    PathField *recordPathEdit;
    QComboBox *cameraCombo;
};
