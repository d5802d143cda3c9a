#include "CameraBackend.h"
#include "Config.h"
#include "HeapPolicy.h"
#include "MainWindow.h"
#include "RecordingRepair.h"
#include "SkinPalette.h"
#include "TranslationLoader.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <QIcon>
#include <QTranslator>

#include <memory>

// The build options of this program, written once at start. Options are
// indented under their group.
static void DumpConfig()
{
    struct Line
    {
        bool option;
        const char *text;
    };
    static const Line lines[] = {
        {false, "APP_VERSION"},
        {true, "20180202-1"},
        {false, "DSP"},
        {true, "TYPE_SUNPLUSIT"},
        {false, "FUNCTION_OPTION"},
        {true, "USE_UVC"},
        {true, "ONE_RESOLUTION_SET"},
        {true, "VIDEO_FRAME_DOUBLE_BUFFER"},
        {true, "DIRECTSHOW_COPY_PREVIEW_FRAME_TO_CAPTURE"},
        {true, "SUPPORT_8M"},
        {true, "CUSTOM_VERSION"},
        {false, "LANGUAGE_INTERFACE"},
        {true, "MULTI_LANG"},
        {false, "MODEL_NAME"},
        {true, "LUMIVO"},
        {false, "DEVICE_NAME"},
        {true, "RX9T"},
        {false, "PLATFORM"},
        {true, "LINUX"},
        {true, "Q_OS_LINUX"},
    };
    for (const Line &line : lines) {
        if (line.option)
            qDebug() << "\t" << line.text;
        else
            qDebug() << line.text;
    }
    qDebug() << "\n";
}

int main(int argc, char *argv[])
{
    HeapPolicy::apply();
    // The window is laid out in fixed pixels: on a high-density screen it
    // scales as a whole.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    auto app = std::make_unique<QApplication>(argc, argv);
    QApplication::setWindowIcon(QIcon(":/icons/ICON_Lumivo.ico"));
    SkinPalette::apply();
    DumpConfig();
    QCoreApplication::setOrganizationName("Corvane");
    QCoreApplication::setApplicationName("Document Camera");
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName("com.corvane.DocumentCamera");

    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption anyCamera(
        "any-camera", "Use any camera, not only the document cameras (kept in the settings).");
    options.addOption(anyCamera);
    options.process(*app);
    if (options.isSet(anyCamera))
        Config::instance()->setAnyCamera(true);

    auto translator = std::make_unique<QTranslator>();
    TranslationLoader::install(*translator, *Config::instance(),
                               QCoreApplication::applicationDirPath());
    auto qtTranslator = std::make_unique<QTranslator>();
    TranslationLoader::installQt(*qtTranslator, Config::instance()->language());

    std::unique_ptr<CameraBackend> camera = createCameraBackend();
    auto window = std::make_unique<MainWindow>(*camera);
    window->show();
    window->moveToStartPosition();

    // Recordings a crash or a full disk cut off are made whole while the user
    // works; one closing the program interrupts is taken up at the next start.
    auto repair = std::make_unique<RecordingRepair>();
    QObject::connect(repair.get(), &RecordingRepair::repairsDone, window.get(),
                     &MainWindow::tellRepaired);
    repair->repairUnfinished(*Config::instance());
    const int result = QApplication::exec();
    repair.reset();
    window.reset();
    camera.reset();
    qtTranslator.reset();
    translator.reset();
    app.reset();
    return result;
}
