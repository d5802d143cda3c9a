/*
 * Checks the pictures compiled in under :/icons against the skin table, then the picture names
 * written in the sources against those pictures, and last the renderer. initTestCase reads the
 * table first; the size and bundle tests take their expectations from it, so an empty table stops
 * the whole suite. The last test runs the renderer twice as a separate process and compares both
 * outputs, and the source tree before and after.
 */
#include "SkinTable.h"
#include "TestHome.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Names are relative to :/icons/, so ":/icons/Normal/ICON_LINE.png" comes back as
// "Normal/ICON_LINE.png". The iterator promises no order; the sort lets a caller compare the
// result with another sorted list.
QStringList bundleFiles()
{
    QStringList files;
    QDirIterator it(":/icons", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(QString(":/icons/").size());
    files.sort();
    return files;
}

// Path, size and time of every file below root, build trees and git aside:
// anything a build writes into the source tree changes it.
QMap<QString, QString> treeState(const QString &root)
{
    QMap<QString, QString> state;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(root);
    // The slash keeps a build directory "out" from hiding a file "output.txt" too. For a build
    // outside root the path starts with "../", which no file below root does.
    const QString binary = base.relativeFilePath(BINARY_DIR) + '/';
    while (it.hasNext()) {
        const QString path = base.relativeFilePath(it.next());
        if (path.startsWith(".git") || path.startsWith("build") || path.startsWith(binary))
            continue;
        const QFileInfo info = it.fileInfo();
        state[path] =
            QString("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    }
    return state;
}

// Keyed by the path relative to root, so that two output directories with different names can
// still give equal maps.
QMap<QString, QByteArray> contents(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files[QDir(root).relativeFilePath(file.fileName())] =
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return files;
}

} // namespace

class tst_SkinBundle : public QObject
{
    Q_OBJECT

    TestHome home;
    QVector<SkinPicture> table;

private slots:
    void initTestCase();
    void everyPictureHasItsSize_data();
    void everyPictureHasItsSize();
    void bundleHoldsTheTableAndNothingElse();
    void applicationIconHasSeveralSizes();
    void pictureNamesInTheCodeResolve_data();
    void pictureNamesInTheCodeResolve();
    void renderingIsReproducibleAndLeavesTheSourcesAlone();
};

void tst_SkinBundle::initTestCase()
{
    QString error;
    table = readSkinTable(SOURCE_DIR "/resources/art/skin.table", &error);
    QVERIFY2(!table.isEmpty(), qPrintable(error));
}

void tst_SkinBundle::everyPictureHasItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // One row for each file, as all files of a picture share its size; pictures of the Icon folder
    // get no row.
    for (const SkinPicture &picture : table)
        if (picture.folder != "Icon")
            for (const QString &file : picture.files())
                QTest::newRow(qPrintable(file)) << ":/icons/" + file << picture.size;
}

void tst_SkinBundle::everyPictureHasItsSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
}

// A missing file and a stray one both fail the list comparison. So does a file named twice in the
// table, since the bundle can hold it only once. Outside the Icon folder each file also brings one
// copy per entry of SkinDenseScales.
void tst_SkinBundle::bundleHoldsTheTableAndNothingElse()
{
    QStringList expected;
    for (const SkinPicture &picture : table)
        for (const QString &file : picture.files()) {
            expected << file;
            for (int scale : SkinDenseScales)
                if (picture.folder != "Icon")
                    expected << skinFileAt(file, scale);
        }
    expected.sort();
    QCOMPARE(bundleFiles(), expected);
}

void tst_SkinBundle::applicationIconHasSeveralSizes()
{
    QImageReader reader(":/icons/ICON_Lumivo.ico");
    QList<int> sides;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QCOMPARE(image.width(), image.height());
        sides << image.width();
    }
    for (int side : {16, 32, 48, 256})
        QVERIFY2(sides.contains(side), qPrintable(QString::number(side)));
    const QIcon icon(":/icons/ICON_Lumivo.ico");
    // QIcon must offer as many sizes as the reader found images.
    QCOMPARE(icon.availableSizes().size(), sides.size());
}

// Picture names written in the program's sources: resource paths and the
// names handed to image buttons. A name ending in "_" or holding "%1" is the
// stem of a family ("ICON_LINE_WIDTH_" + n), which must have a member.
void tst_SkinBundle::pictureNamesInTheCodeResolve_data()
{
    QTest::addColumn<QString>("reference");
    // Both patterns contain )" themselves, which would end a plain raw string early; hence the
    // delimiter re.
    static const QRegularExpression path(R"re("(:/icons/[^"]+)")re");
    static const QRegularExpression button(R"re((?:ImageButton\s*\(|setImage\s*\()\s*"([^"]+)")re");
    QDirIterator it(SOURCE_DIR "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The button pattern sees only a literal right after the bracket: setImage("ICON_LINE")
        // gives ICON_LINE, while a name passed in a variable gives no row.
        for (const QRegularExpression *pattern : {&path, &button}) {
            auto matches = pattern->globalMatch(text);
            while (matches.hasNext()) {
                const QString reference = matches.next().captured(1);
                QTest::newRow(qPrintable(it.fileName() + ": " + reference)) << reference;
            }
        }
    }
}

void tst_SkinBundle::pictureNamesInTheCodeResolve()
{
    QFETCH(QString, reference);
    // A button's name is that of its Normal picture, the one it needs.
    QString stem = reference.startsWith(":/icons/") ? reference.mid(8) : "Normal/" + reference;
    // The family mark has to be read before the next line cuts the name at its first %.
    // "ICON_LINE_WIDTH_%1" becomes the stem "Normal/ICON_LINE_WIDTH_", and one bundled file
    // starting with that is enough.
    const bool family = stem.contains('%') || stem.endsWith('_');
    stem = stem.section('%', 0, 0);
    bool found = false;
    for (const QString &file : bundleFiles())
        found = found || (family ? file.startsWith(stem) : file == stem || file == stem + ".png");
    QVERIFY2(found, qPrintable(reference));
}

void tst_SkinBundle::renderingIsReproducibleAndLeavesTheSourcesAlone()
{
    const QMap<QString, QString> before = treeState(SOURCE_DIR);
    QTemporaryDir first, second;
    for (const QTemporaryDir *out : {&first, &second}) {
        QProcess renderer;
        renderer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        renderer.start(SKIN_RENDERER, {SOURCE_DIR "/resources/art/skin.table",
                                       SOURCE_DIR "/resources/art", out->path(), "test-icon"});
        QVERIFY(renderer.waitForFinished(60000));
        // The exit code means something only after a normal exit, hence this order.
        QCOMPARE(renderer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(renderer.exitCode(), 0);
    }
    const QMap<QString, QByteArray> one = contents(first.path());
    // Without these checks a renderer that writes nothing would pass, as two empty maps are equal.
    QVERIFY(one.contains("icons.qrc"));
    QVERIFY(one.contains("desktop/hicolor/48x48/apps/test-icon.png"));
    QVERIFY(one.contains("desktop/hicolor/scalable/apps/test-icon.svg"));
    QCOMPARE(one, contents(second.path()));
    QCOMPARE(treeState(SOURCE_DIR), before);
}

QTEST_MAIN(tst_SkinBundle)
#include "tst_SkinBundle.moc"
