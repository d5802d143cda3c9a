#include "Config.h"
#include "ImageButton.h"
#include "Panel.h"
#include "SettingsToolWindow.h"
#include "TestHome.h"
#include "TranslationLoader.h"
#include "WindowRig.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <algorithm>

namespace {
const QStringList Languages = {"de", "es", "fr", "ja", "ru", "zh-tw"};

QString sourceCatalogue(const QString &language)
{
    return QString(SOURCE_DIR) + "/resources/translations/VELTA_" + language + ".ts";
}

// The program loads its catalogues from its own folder.
QString catalogueFolder()
{
    return QFileInfo(APP_BINARY).absolutePath();
}

// One translation source file, as lupdate writes it.
struct Catalogue
{
    struct Entry
    {
        QString translation;
        QString type; // empty for a finished entry
    };
    QString language;
    QMap<QString, QMap<QString, Entry>> contexts; // context -> source text -> entry
    QString error;

    static Catalogue read(const QString &path)
    {
        Catalogue catalogue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            catalogue.error = "cannot open " + path;
            return catalogue;
        }
        QXmlStreamReader xml(&file);
        QString context, source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("TS")) {
                catalogue.language = xml.attributes().value("language").toString();
            } else if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                Entry entry;
                entry.type = xml.attributes().value("type").toString();
                entry.translation = xml.readElementText();
                catalogue.contexts[context][source] = entry;
            }
        }
        if (xml.hasError())
            catalogue.error = path + ": " + xml.errorString();
        return catalogue;
    }

    int size() const
    {
        int count = 0;
        for (const auto &entries : contexts)
            count += entries.size();
        return count;
    }

    QString text(const char *context, const char *source) const
    {
        return contexts.value(context).value(source).translation;
    }

    // What the program shows: the translation, or the text itself in English.
    QString shown(const char *context, const char *source) const
    {
        const QString translation = text(context, source);
        return translation.isEmpty() ? QString(source) : translation;
    }

    // "context: source" of every entry here that other lacks.
    QStringList missingFrom(const Catalogue &other) const
    {
        QStringList missing;
        for (auto c = contexts.cbegin(); c != contexts.cend(); ++c) {
            for (auto s = c->cbegin(); s != c->cend(); ++s) {
                if (!other.contexts.value(c.key()).contains(s.key()))
                    missing << c.key() + ": " + s.key();
            }
        }
        return missing;
    }
};

// The texts that the marked strings of src/ give today, extracted by the
// same script that updates the catalogues.
const Catalogue &extracted()
{
    static const Catalogue catalogue = [] {
        QTemporaryDir dir;
        const QString ts = dir.filePath("VELTA_xx.ts");
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LUPDATE", LUPDATE_EXECUTABLE);
        lupdate.setProcessEnvironment(env);
        lupdate.start("bash", {QString(SOURCE_DIR) + "/scripts/update-translations.sh", ts});
        if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) {
            Catalogue failed;
            failed.error = "extraction failed";
            return failed;
        }
        return Catalogue::read(ts);
    }();
    return catalogue;
}

// Texts of the mode buttons, the panel titles and the panel tooltips, by source text.
const char *const ModeTexts[] = {"Live", "Film", "Photograph", "Whiteboard"};
const char *const GroupTitles[] = {"Annotate", "Mask", "Adjust", "Record"};
const char *const ToolTips[] = {
    "Line",          "Rectangle", "Freehand",  "Circle",       "Arrow",         "Triangle",
    "Eraser",        "Text",      "Erase all", "Clip image",   "Hand",          "Mask",
    "Effect",        "Zoom out",  "Zoom in",   "Reset zoom",   "Auto focus",    "Brightness down",
    "Brightness up", "Rotate",    "Freeze",    "Record video", "Take snapshot", "Settings",
    "Print"};

// Room a caption centred on a skinned button has: the mode buttons keep a
// small margin on both sides, the group titles keep clear of the chevron
// drawn at x = 105 of their 120-pixel picture.
constexpr int CaptionMargin = 4;
constexpr int ChevronX = 105;

int titleRoom(const QWidget *title)
{
    return 2 * (ChevronX - CaptionMargin - title->width() / 2);
}

QFont pixelFont(const char *family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

QFont pointFont(const char *family, int points)
{
    QFont font(family);
    font.setPointSize(points);
    return font;
}

// Texts drawn at fixed places in the popup windows and on the display's
// plates, with the font and the room the layout gives them.
struct FixedText
{
    const char *what;
    const char *context;
    const char *source;
    QFont font;
    int room;
};

QVector<FixedText> fixedTexts()
{
    // Popup titles stand at x = 8 with the close button 18 pixels from the right edge.
    const auto title = [](int windowWidth) { return windowWidth - 8 - 18 - CaptionMargin; };
    const QFont titleFont = pixelFont("Arial", 14);
    const QFont rowFont = pixelFont("Arial", 15);
    const QFont settingsFont = pixelFont("Arial", 14);
    QVector<FixedText> texts = {
        // Colour windows: labels at x = 8, the buttons from x = 152, the
        // "no fill" button already at x = 119.
        {"width row", "PanelActions", "Width", rowFont, 152 - 8 - CaptionMargin},
        {"line width row", "PanelActions", "Line Width", rowFont, 152 - 8 - CaptionMargin},
        {"line colour row", "PanelActions", "Line Color", rowFont, 152 - 8 - CaptionMargin},
        {"fill row", "PanelActions", "Fill Color", rowFont, 119 - 8 - CaptionMargin},
        {"board colour title", "PanelActions", "Background Color", titleFont, title(290)},
        {"text colour row", "TextToolWindow", "Color", rowFont, 130 - 8 - CaptionMargin},
        {"text title", "TextToolWindow", "Text", titleFont, title(290)},
        {"effect title", "EffectToolWindow", "Color Effect", titleFont, title(248)},
        {"mask title", "MaskToolWindow", "Effect", titleFont, title(248)},
        {"settings title", "SettingsToolWindow", "Setting", titleFont, title(268)},
        // The settings buttons are 78 pixels wide, their captions Calibri 8 pt.
        {"browse button", "SettingsToolWindow", "Browse", pointFont("Calibri", 8),
         78 - 2 * CaptionMargin},
        {"OK button", "SettingsToolWindow", "OK", pointFont("Calibri", 8), 78 - 2 * CaptionMargin},
        {"cancel button", "SettingsToolWindow", "Cancel", pointFont("Calibri", 8),
         78 - 2 * CaptionMargin},
        // The mode entries share the 124-pixel box with its drop-down arrow.
        {"single mode", "SettingsToolWindow", "Single", pointFont("Calibri", 10), 124 - 24},
        {"continuous mode", "SettingsToolWindow", "Continuous", pointFont("Calibri", 10), 124 - 24},
        {"about title", "AboutToolWindow", "About", titleFont, title(300)},
        // About labels start at x = 20 in a 300-pixel window.
        {"welcome line", "AboutToolWindow", "Welcome to the Lumivo software", settingsFont,
         300 - 20 - CaptionMargin},
        {"rights notice", "AboutToolWindow", "Copyright (C) Corvane. All rights reserved.",
         settingsFont, 300 - 20 - CaptionMargin},
        {"telephone line", "AboutToolWindow", "Tel : +1 555 0100", settingsFont,
         300 - 20 - CaptionMargin},
        // Plates of the on-screen display: text right of the 38-pixel symbol.
        {"effect plate", "OSDProcessor", "Negative", pointFont("Arial", 11), 109 - 38},
        {"effect plate", "OSDProcessor", "Mosaic", pointFont("Arial", 11), 109 - 38},
        {"effect plate", "OSDProcessor", "B & W", pointFont("Arial", 11), 109 - 38},
        // The zoom plate leaves less room than even the English text takes;
        // no language may make that worse.
        {"zoom plate", "OSDProcessor", "Best fit", pointFont("Arial", 11),
         QFontMetrics(pointFont("Arial", 11)).horizontalAdvance("Best fit")},
    };
    // Settings labels at x = 8, their fields at x = 105.
    for (const char *label :
         {"Flicker", "Resolution", "Capture", "Time", "Save as", "Recording", "RecordingSave"})
        texts.append(
            {"settings label", "SettingsToolWindow", label, settingsFont, 105 - 8 - CaptionMargin});
    for (const char *tool :
         {"Freehand", "Line", "Arrow", "Rectangle", "Circle", "Triangle", "Eraser"})
        texts.append({"drawing tool title", "QObject", tool, titleFont, title(290)});
    return texts;
}

// The popups of the side panel and the logo: a drawing, mask, effect or fill
// button opens its window on the hold its long press reports, the others on
// a click.
struct Popup
{
    const char *mode;   // source text of the mode it is opened in
    const char *button; // source text of the button's tooltip; null: the logo
    bool held;
};
const Popup Popups[] = {
    {"Live", "Line", true},
    {"Live", "Freehand", true},
    {"Live", "Rectangle", true},
    {"Live", "Circle", true},
    {"Live", "Arrow", true},
    {"Live", "Triangle", true},
    {"Live", "Eraser", true},
    {"Live", "Text", true},
    {"Whiteboard", "Fill background", true},
    {"Live", "Mask", true},
    {"Live", "Effect", true},
    {"Live", "Settings", false},
    {"Live", "Record video", true},
    {"Live", nullptr, false},
};

// Where a label's text ends must leave the margin free before the nearest
// widget to its right on its line, or before the window's edge; a caption
// must leave it free on both sides of its button; with withComboEntries, a
// combo box entry must fit the box's text field (the text window lists the
// system's font names, which no catalogue shortens).
QStringList overflowingTexts(QWidget *window, bool withComboEntries)
{
    QStringList overflowing;
    const auto note = [&](const QString &text, int width, int room) {
        if (width > room)
            overflowing << QString("\"%1\": %2 > %3").arg(text).arg(width).arg(room);
    };
    QList<QWidget *> children;
    for (QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            children << child;
    }
    for (QWidget *child : children) {
        if (auto *button = qobject_cast<ImageButton *>(child)) {
            if (!button->text().isEmpty())
                note(button->text(), button->fontMetrics().horizontalAdvance(button->text()),
                     button->width() - 2 * CaptionMargin);
        } else if (auto *combo = qobject_cast<QComboBox *>(child); combo && withComboEntries) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, combo)
                                 .width();
            for (int i = 0; i < combo->count(); ++i)
                note(combo->itemText(i), combo->fontMetrics().horizontalAdvance(combo->itemText(i)),
                     room);
        } else if (auto *label = qobject_cast<QLabel *>(child)) {
            const int line = label->geometry().center().y();
            int end = window->width();
            for (QWidget *other : children) {
                if (other->x() > label->x() && other->y() <= line &&
                    line <= other->geometry().bottom())
                    end = std::min(end, other->x());
            }
            // The size hint measures rich text (the links) as drawn.
            note(label->text(), label->sizeHint().width(), end - label->x() - CaptionMargin);
        }
    }
    return overflowing;
}

// The popup pictures draw their title band down to row 17 and a dark line
// at row 18 below it.
constexpr int TitleBandBottom = 17;

// The rows the title's glyphs paint in, top and bottom: where the window
// drawn with its title differs from the window drawn without it.
QPair<int, int> titleInkRows(QWidget *window)
{
    auto *title = window->findChild<QLabel *>("toolWindowTitle");
    if (!title)
        return {-1, -1};
    const QImage with = window->grab().toImage();
    title->hide();
    const QImage without = window->grab().toImage();
    title->show();
    QPair<int, int> rows(-1, -1);
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                rows.first = rows.first < 0 ? y : rows.first;
                rows.second = y;
                break;
            }
        }
    }
    return rows;
}
} // namespace

// The shipped catalogues: complete, in step with the code, compiled beside
// the program, and fitting the fixed layouts they are shown in.
class tst_Translations : public QObject
{
    Q_OBJECT
    TestHome home;
    QTranslator translator;

    void useLanguage(const QString &language)
    {
        QCoreApplication::removeTranslator(&translator);
        Config::instance()->setLanguage(language);
        QVERIFY(TranslationLoader::install(translator, *Config::instance(), catalogueFolder()));
    }

    static void languages_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : Languages)
            QTest::newRow(qPrintable(language)) << language;
    }

private slots:
    void cleanup() { QCoreApplication::removeTranslator(&translator); }

    void everyEntryIsTranslated_data() { languages_data(); }
    void everyEntryIsTranslated()
    {
        QFETCH(QString, language);
        const Catalogue catalogue = Catalogue::read(sourceCatalogue(language));
        QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
        QCOMPARE(catalogue.language, QString(language).replace("-tw", "_TW"));
        QStringList open;
        for (auto c = catalogue.contexts.cbegin(); c != catalogue.contexts.cend(); ++c) {
            for (auto s = c->cbegin(); s != c->cend(); ++s) {
                if (!s->type.isEmpty() || s->translation.isEmpty())
                    open << QString("%1: %2 (%3)").arg(c.key(), s.key(), s->type);
            }
        }
        QVERIFY2(open.isEmpty(), qPrintable(open.join('\n')));
        // The power-line frequencies read the same in every language.
        for (const auto &entries : catalogue.contexts)
            QVERIFY(!entries.contains("50 Hz") && !entries.contains("60 Hz"));
    }

    void englishCatalogueIsEmpty()
    {
        const Catalogue catalogue = Catalogue::read(sourceCatalogue("en"));
        QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
        QCOMPARE(catalogue.language, QString("en"));
        QCOMPARE(catalogue.size(), 0);
        QVERIFY(translator.load(catalogueFolder() + "/VELTA_en.qm"));
    }

    void compiledCatalogueMatchesItsSource_data() { languages_data(); }
    void compiledCatalogueMatchesItsSource()
    {
        QFETCH(QString, language);
        const Catalogue catalogue = Catalogue::read(sourceCatalogue(language));
        QVERIFY(translator.load(catalogueFolder() + "/VELTA_" + language + ".qm"));
        for (auto c = catalogue.contexts.cbegin(); c != catalogue.contexts.cend(); ++c) {
            for (auto s = c->cbegin(); s != c->cend(); ++s)
                QCOMPARE(translator.translate(qPrintable(c.key()), qPrintable(s.key())),
                         s->translation);
        }
    }

    // A text newly marked in the code fails here until it is translated.
    void everyTextOfTheCodeIsInTheCatalogue_data() { languages_data(); }
    void everyTextOfTheCodeIsInTheCatalogue()
    {
        QFETCH(QString, language);
        QVERIFY2(extracted().error.isEmpty(), qPrintable(extracted().error));
        QVERIFY(extracted().size() > 0);
        const QStringList missing =
            extracted().missingFrom(Catalogue::read(sourceCatalogue(language)));
        QVERIFY2(missing.isEmpty(), qPrintable("not translated:\n" + missing.join('\n')));
    }

    // An entry whose text the code no longer has is obsolete.
    void everyCatalogueEntryIsInTheCode_data() { languages_data(); }
    void everyCatalogueEntryIsInTheCode()
    {
        QFETCH(QString, language);
        QVERIFY2(extracted().error.isEmpty(), qPrintable(extracted().error));
        const QStringList obsolete =
            Catalogue::read(sourceCatalogue(language)).missingFrom(extracted());
        QVERIFY2(obsolete.isEmpty(), qPrintable("obsolete: " + obsolete.join(", ")));
    }

    void mainWindowShowsTheLanguage_data() { languages_data(); }
    void mainWindowShowsTheLanguage()
    {
        QFETCH(QString, language);
        const Catalogue catalogue = Catalogue::read(sourceCatalogue(language));
        useLanguage(language);
        WindowRig rig;

        for (const char *mode : ModeTexts) {
            const QString text = catalogue.text("MainWindow", mode);
            QVERIFY2(text != mode, mode);
            QVERIFY2(rig.modeButton(text), qPrintable(text));
        }
        QStringList titles;
        for (ImageButton *b : rig.window->findChild<Panel *>()->findChildren<ImageButton *>()) {
            if (b->imageName().startsWith("TOOL_TITLE"))
                titles << b->text();
        }
        QStringList expected;
        for (const char *title : GroupTitles)
            expected << catalogue.text("PanelActions", title);
        QCOMPARE(titles, expected);
        for (const char *tip : ToolTips)
            QVERIFY2(rig.panelButton(catalogue.text("PanelActions", tip)), tip);

        Config::instance()->setSnapshotPath("/nonexistent");
        QCOMPARE(closeMessageBoxOf([&] {
                     rig.panelButton(catalogue.text("PanelActions", "Take snapshot"))->click();
                 }),
                 QString("%1|%2|%3")
                     .arg(QMessageBox::Critical)
                     .arg(catalogue.text("CaptureCommands", "Error"),
                          catalogue.text("CaptureCommands", "Please select a folder first.")));
    }

    void mainWindowCaptionsFit_data()
    {
        languages_data();
        QTest::newRow("en") << "en";
    }
    void mainWindowCaptionsFit()
    {
        QFETCH(QString, language);
        useLanguage(language);
        WindowRig rig;
        for (ImageButton *b : rig.window->findChildren<ImageButton *>()) {
            if (b->text().isEmpty())
                continue;
            const int room = b->imageName().startsWith("TOOL_TITLE")
                                 ? titleRoom(b)
                                 : b->width() - 2 * CaptionMargin;
            const int width = QFontMetrics(b->font()).horizontalAdvance(b->text());
            QVERIFY2(width <= room,
                     qPrintable(QString("%1: %2 > %3").arg(b->text()).arg(width).arg(room)));
        }
    }

    void settingsWindowShowsTheLanguage_data() { languages_data(); }
    void settingsWindowShowsTheLanguage()
    {
        QFETCH(QString, language);
        const Catalogue catalogue = Catalogue::read(sourceCatalogue(language));
        const auto text = [&](const char *source) {
            return catalogue.text("SettingsToolWindow", source);
        };
        useLanguage(language);
        Config::instance()->setResolution(QSize(1280, 720));
        WindowRig rig;
        rig.window->show();
        rig.panelButton(catalogue.text("PanelActions", "Settings"))->click();
        auto *window = rig.window->findChild<SettingsToolWindow *>();
        QVERIFY(window);
        QVERIFY(window->isVisible());

        QStringList labels;
        for (QLabel *label : window->findChildren<QLabel *>())
            labels << label->text();
        const bool longRecordingLabel = language == "ja" || language == "ru";
        QCOMPARE(labels, QStringList({text("Setting"), text("Flicker"), text("Resolution"),
                                      text("Capture"), text("Time"), text("Save as"),
                                      text(longRecordingLabel ? "RecordingSave" : "Recording"),
                                      text("Camera")}));
        QStringList captions;
        for (ImageButton *button : window->findChildren<ImageButton *>()) {
            if (!button->text().isEmpty())
                captions << button->text();
        }
        QCOMPARE(captions,
                 QStringList({text("Browse"), text("Browse"), text("OK"), text("Cancel")}));

        const auto entries = [&](const char *name) {
            QStringList items;
            auto *combo = window->findChild<QComboBox *>(name);
            for (int i = 0; combo && i < combo->count(); ++i)
                items << combo->itemText(i);
            return items;
        };
        // The power-line frequencies are never translated.
        QCOMPARE(entries("flickerCombo"), QStringList({"50 Hz", "60 Hz"}));
        QCOMPARE(entries("captureCombo"), QStringList({text("Single"), text("Continuous")}));
        const QStringList intervals = entries("timeCombo");
        QCOMPARE(intervals.size(), 17);
        QCOMPARE(intervals.at(0), "1 " + text("sec"));
        QCOMPARE(intervals.at(15), "30 " + text("min"));
        QCOMPARE(intervals.at(16), "1 " + text("hr"));
        // No camera is plugged in: the two general entries only.
        QCOMPARE(entries("cameraCombo"),
                 QStringList({text("Document camera"), text("Any camera")}));

        // The question before a large resolution.
        auto *resolution = window->findChild<QComboBox *>("resolutionCombo");
        QCOMPARE(closeMessageBoxOf(
                     [&] { resolution->setCurrentIndex(resolution->findText("1920 x 1080")); }),
                 QString("%1|%2|%3")
                     .arg(QMessageBox::Question)
                     .arg(text("Question"),
                          text("Using a recording resolution of %1x%2 may cause low framerate "
                               "when the PC isn't powerful. Continue?")
                              .arg(1920)
                              .arg(1080)));
    }

    // Every popup as the program lays it out: its title, row labels, captions
    // and (settings) entries stay clear of their neighbours and of its edges,
    // and its title stays in the title band.
    void popupWidgetsFit_data()
    {
        languages_data();
        QTest::newRow("en") << "en";
    }
    void popupWidgetsFit()
    {
        QFETCH(QString, language);
        const Catalogue catalogue = Catalogue::read(sourceCatalogue(language));
        useLanguage(language);
        WindowRig rig;
        rig.window->show();
        QStringList overflowing;
        for (const Popup &popup : Popups) {
            rig.modeButton(catalogue.shown("MainWindow", popup.mode))->click();
            ImageButton *button =
                popup.button ? rig.panelButton(catalogue.shown("PanelActions", popup.button))
                             : rig.imageButton("LogoButton");
            QVERIFY2(button, popup.button);
            if (popup.held)
                emit button->hold();
            else
                button->click();
            ToolWindow *window = nullptr; // the one shown: the notice popup hides until needed
            for (ToolWindow *shown : rig.window->findChildren<ToolWindow *>())
                window = shown->isVisible() ? shown : window;
            QVERIFY2(window && window->isVisible(), popup.button);
            for (const QString &text :
                 overflowingTexts(window, qobject_cast<SettingsToolWindow *>(window)))
                overflowing << QString(popup.button ? popup.button : "About") + " window: " + text;
            const QPair<int, int> ink = titleInkRows(window);
            QVERIFY2(ink.second >= 0, popup.button);
            if (ink.second > TitleBandBottom)
                overflowing << QString("%1 window: title below its band, down to row %2")
                                   .arg(popup.button ? popup.button : "About")
                                   .arg(ink.second);
            // Centred in the band in every script (a descender may hang half
            // a pixel lower).
            const double middle = (ink.first + ink.second + 1) / 2.0;
            if (qAbs(middle - (TitleBandBottom + 1) / 2.0) > 1.5)
                overflowing << QString("%1 window: title off the band's middle, rows %2 to %3")
                                   .arg(popup.button ? popup.button : "About")
                                   .arg(ink.first)
                                   .arg(ink.second);
        }
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join('\n')));
    }

    void popupTextsFit_data() { languages_data(); }
    void popupTextsFit()
    {
        QFETCH(QString, language);
        const Catalogue catalogue = Catalogue::read(sourceCatalogue(language));
        QStringList overflowing;
        for (const FixedText &fixed : fixedTexts()) {
            const QString text = catalogue.text(fixed.context, fixed.source);
            QVERIFY2(!text.isEmpty(), fixed.source);
            const int width = QFontMetrics(fixed.font).horizontalAdvance(text);
            if (width > fixed.room)
                overflowing << QString("%1 \"%2\": %3 > %4")
                                   .arg(fixed.what, text)
                                   .arg(width)
                                   .arg(fixed.room);
        }
        // The web site link starts at x = 90, in French at x = 65, after its caption at x = 20.
        const int linkRoom = (language == "fr" ? 65 : 90) - 20 - CaptionMargin;
        const QFontMetrics about(pixelFont("Arial", 14));
        const QString website = catalogue.text("AboutToolWindow", "Website : ");
        if (about.horizontalAdvance(website) > linkRoom)
            overflowing << "web site caption \"" + website + '"';
        // The e-mail label holds its caption and the address.
        const QString email = catalogue.text("AboutToolWindow", "Email : ") +
                              catalogue.text("AboutToolWindow", "support@corvane.example");
        if (about.horizontalAdvance(email) > 300 - 20 - CaptionMargin)
            overflowing << "e-mail line \"" + email + '"';
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join('\n')));
    }
};

QTEST_MAIN(tst_Translations)
#include "tst_Translations.moc"
