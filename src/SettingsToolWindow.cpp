#include "SettingsToolWindow.h"

#include "CaptureCommands.h"
#include "Config.h"
#include "ImageButton.h"
#include "PathField.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

#include <cstdlib>

namespace {

constexpr int LabelX = 8;
constexpr int FieldX = 105;
// Set on the widgets, not in the style sheet, which a combo box overruns.
// The longest camera entry fits, and the right margin matches the labels' left one.
constexpr int FieldWidth = 155;
constexpr int ComboSectionHeight = 24;
constexpr int FolderSectionHeight = 49;
constexpr int ButtonsGap = 7;
// A camera entry: the camera's id, and whether cameras beyond the listed ones may be used.
constexpr int CameraIdRole = Qt::UserRole;
constexpr int AnyCameraRole = Qt::UserRole + 1;
// From this width on the camera may not keep its frame rate on a slow computer.
constexpr int LargeResolutionWidth = 1920;

const quint64 Intervals[] = {1,   2,   3,   4,   5,   10,   20,   30,  60,
                             120, 180, 240, 300, 600, 1200, 1800, 3600};

QString intervalText(quint64 seconds)
{
    if (seconds >= 3600)
        return QString::number(seconds / 3600) + " " + SettingsToolWindow::tr("hr");
    if (seconds >= 60)
        return QString::number(seconds / 60) + " " + SettingsToolWindow::tr("min");
    return QString::number(seconds) + " " + SettingsToolWindow::tr("sec");
}

// The first entry with the smallest |dw| + |dh|; -1 for an empty list.
int nearestResolution(const QVector<QSize> &list, const QSize &wanted)
{
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < list.size(); ++i) {
        const int distance = std::abs(list[i].width() - wanted.width()) +
                             std::abs(list[i].height() - wanted.height());
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Selects the entry holding value; with none, the first entry stays current.
void selectData(QComboBox *combo, const QVariant &value)
{
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

SettingsToolWindow::SettingsToolWindow(ImageButton *anchor, QWidget *parent,
                                       CaptureCommands &capture)
    : ToolWindow(SkinImage(":/icons/Background/POP_BK_SETTING_MULTILANG.png"), anchor, parent,
                 tr("Setting")),
      capture(capture), flickerCombo(new QComboBox(this)), resolutionCombo(new QComboBox(this)),
      captureCombo(new QComboBox(this)), timeCombo(new QComboBox(this)),
      snapshotPathEdit(new PathField(this)), recordPathEdit(new PathField(this)),
      cameraCombo(new QComboBox(this))
{
    // Light grey labels: text on the dark popup, not the look of a disabled row.
    setStyleSheet("QLabel { font-family: Arial; font-size: 14px; color: #c8c8c8; } "
                  "QLineEdit, QComboBox { font-family: Calibri; font-size: 10; }");
    const Config *config = Config::instance();

    flickerCombo->setObjectName("flickerCombo");
    resolutionCombo->setObjectName("resolutionCombo");
    captureCombo->setObjectName("captureCombo");
    timeCombo->setObjectName("timeCombo");
    snapshotPathEdit->setObjectName("snapshotPathEdit");
    recordPathEdit->setObjectName("recordPathEdit");
    cameraCombo->setObjectName("cameraCombo");

    addFlickerEntries();
    captureCombo->addItem(tr("Single"), 0);
    captureCombo->addItem(tr("Continuous"), 1);
    selectData(captureCombo, config->snapshotMode());
    for (quint64 seconds : Intervals)
        timeCombo->addItem(intervalText(seconds), seconds);
    selectData(timeCombo, config->snapshotInterval());
    snapshotPathEdit->setText(config->snapshotPath());
    recordPathEdit->setText(config->recordPath());
    const bool longRecordingLabel = config->language() == "ja" || config->language() == "ru";

    int y = 24;
    y += addComboSection(y, tr("Flicker"), flickerCombo);
    y += addResolutionSection(y);
    y += addComboSection(y, tr("Capture"), captureCombo);
    y += addComboSection(y, tr("Time"), timeCombo);
    y += addFolderSection(y, tr("Save as"), snapshotPathEdit,
                          &SettingsToolWindow::snapshotFileBrowse);
    y += addFolderSection(y, longRecordingLabel ? tr("RecordingSave") : tr("Recording"),
                          recordPathEdit, &SettingsToolWindow::recordFileBrowse);
    y += addCameraSection(y);
    y += ButtonsGap;
    connect(addButton(tr("OK"), QPoint(80, y)), &ImageButton::clicked, this,
            &SettingsToolWindow::settingsOk);
    connect(addButton(tr("Cancel"), QPoint(160, y)), &ImageButton::clicked, this,
            &SettingsToolWindow::close);
}

void SettingsToolWindow::addFlickerEntries()
{
    // The values of the power-line frequency control: 0 off, 1 50 Hz, 2 60 Hz,
    // 3 automatic. Off and automatic are offered only when the open camera
    // uses them, so that OK can keep them. Without an open camera the stored
    // value shows; never set (0) shows the first entry.
    const int camera = capture.cameraFlicker();
    if (camera == 0)
        flickerCombo->addItem(tr("Disabled"), quint64(0));
    flickerCombo->addItem("50 Hz", quint64(1));
    flickerCombo->addItem("60 Hz", quint64(2));
    if (camera == 3)
        flickerCombo->addItem(tr("Auto"), quint64(3));
    selectData(flickerCombo, camera >= 0 ? quint64(camera) : Config::instance()->flicker());
    shownFlickerIndex = flickerCombo->currentIndex();
}

int SettingsToolWindow::addComboSection(int y, const QString &label, QComboBox *combo)
{
    (new QLabel(label, this))->move(LabelX, y);
    combo->move(FieldX, y);
    combo->setFixedWidth(FieldWidth);
    return ComboSectionHeight;
}

int SettingsToolWindow::addFolderSection(int y, const QString &label, PathField *edit,
                                         void (SettingsToolWindow::*browse)())
{
    (new QLabel(label, this))->move(LabelX, y);
    edit->move(FieldX, y);
    edit->setFixedWidth(FieldWidth);
    ImageButton *button = addButton(tr("Browse"), QPoint(160, y + 24));
    // Two Browse buttons: the section's label tells them apart.
    button->describe(inRow(label, {button->text()}).constFirst());
    connect(button, &ImageButton::clicked, this, browse);
    return FolderSectionHeight;
}

int SettingsToolWindow::addResolutionSection(int y)
{
    const QVector<QSize> &list = CaptureCommands::resolutionList();
    for (const QSize &size : list)
        resolutionCombo->addItem(QString("%1 x %2").arg(size.width()).arg(size.height()), size);
    acceptedResolutionIndex = nearestResolution(list, Config::instance()->resolution());
    resolutionCombo->setCurrentIndex(acceptedResolutionIndex);
    // Connected only now, so that building the window never asks the question.
    connect(resolutionCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsToolWindow::resolutionChanged);
    return addComboSection(y, tr("Resolution"), resolutionCombo);
}

// The listed document cameras only (the default), any camera, or one camera by
// its name; a chosen camera that is not plugged in keeps its entry.
int SettingsToolWindow::addCameraSection(int y)
{
    const Config *config = Config::instance();
    const auto add = [this](const QString &text, const QString &id, bool any) {
        cameraCombo->addItem(text, id);
        cameraCombo->setItemData(cameraCombo->count() - 1, any, AnyCameraRole);
    };
    add(tr("Document camera"), QString(), false);
    add(tr("Any camera"), QString(), true);
    bool chosenPresent = false;
    for (const CameraEntry &camera : capture.cameras()) {
        add(camera.name, camera.id, config->anyCamera() || !camera.listed);
        chosenPresent = chosenPresent || camera.id == config->camera();
    }
    if (!config->camera().isEmpty() && !chosenPresent) {
        add(tr("Chosen camera"), config->camera(), config->anyCamera());
        cameraCombo->setItemData(cameraCombo->count() - 1,
                                 tr("The camera chosen before; it is not plugged in now."),
                                 Qt::ToolTipRole);
    }
    int current = config->anyCamera() ? 1 : 0;
    for (int i = 2; i < cameraCombo->count(); ++i) {
        if (!config->camera().isEmpty() &&
            cameraCombo->itemData(i, CameraIdRole) == config->camera())
            current = i;
    }
    cameraCombo->setCurrentIndex(current);
    // A long camera name is cut off in the field; the list shows it whole,
    // and so does the field's tooltip.
    cameraCombo->view()->setMinimumWidth(cameraCombo->view()->sizeHintForColumn(0));
    cameraCombo->setToolTip(cameraCombo->currentText());
    connect(cameraCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), cameraCombo,
            [this] { cameraCombo->setToolTip(cameraCombo->currentText()); });
    return addComboSection(y, tr("Camera"), cameraCombo);
}

ImageButton *SettingsToolWindow::addButton(const QString &caption, const QPoint &position)
{
    auto *button = new ImageButton("POPUP_BUTTON", this, position);
    button->setText(caption);
    button->describe(caption);
    button->setFont(QFont("Calibri", 8));
    return button;
}

void SettingsToolWindow::resolutionChanged(int index)
{
    if (index == acceptedResolutionIndex)
        return;
    const QSize size = resolutionCombo->itemData(index).toSize();
    if (size.width() >= LargeResolutionWidth) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("Question"),
            tr("Using a recording resolution of %1x%2 may cause low framerate when the PC isn't "
               "powerful. Continue?")
                .arg(size.width())
                .arg(size.height()),
            QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::No) {
            // Emits the change again, which ends at once above.
            resolutionCombo->setCurrentIndex(acceptedResolutionIndex);
            return;
        }
    }
    acceptedResolutionIndex = index;
}

void SettingsToolWindow::browseFolder(PathField *edit)
{
    const QString folder =
        QFileDialog::getExistingDirectory(nullptr, QString(), QString(), QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        edit->setText(folder);
}

void SettingsToolWindow::snapshotFileBrowse()
{
    browseFolder(snapshotPathEdit);
}

void SettingsToolWindow::recordFileBrowse()
{
    browseFolder(recordPathEdit);
}

void SettingsToolWindow::settingsOk()
{
    Config *config = Config::instance();
    config->setSnapshotMode(captureCombo->currentData().toInt());
    config->setSnapshotInterval(timeCombo->currentData().toULongLong());
    config->setSnapshotPath(snapshotPathEdit->text());
    config->setRecordPath(recordPathEdit->text());
    config->setResolution(resolutionCombo->currentData().toSize());
    // The camera graph is rebuilt even when nothing changed; that also ends a recording.
    const QSize stored = config->resolution();
    capture.setResolution(stored);
    capture.resetRecordingState();
    // Only a frequency the user chose reaches the camera: what it uses stays.
    if (flickerCombo->currentIndex() != shownFlickerIndex) {
        const quint64 flicker = flickerCombo->currentData().toULongLong();
        config->setFlicker(flicker);
        capture.applyFlicker(int(flicker));
    }
    const bool anyCamera = cameraCombo->currentData(AnyCameraRole).toBool();
    const QString camera = cameraCombo->currentData(CameraIdRole).toString();
    config->setAnyCamera(anyCamera);
    config->setCamera(camera);
    capture.setCameraChoice(anyCamera, camera);
    close();
}
