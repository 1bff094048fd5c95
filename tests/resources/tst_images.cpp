/*
 * Checks the images compiled into the ":/images" resource against the front end. Every
 * "qrc:/images/" text in the QML, JS and C++ sources must resolve to a resource, and the resource
 * list must equal what scripts/icons.txt names. Every image must also decode to a picture of more
 * than one colour. A colour word in a file name must match the picture's most frequent opaque
 * colour. The helpers in the anonymous namespace do the scanning and colour reading, and
 * checkerReportsMissingNames first tries the reference checker on a made-up source tree.
 */
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

const QString ImagesRoot = QStringLiteral(":/images");

QStringList resourceImages()
{
    QStringList names;
    QDirIterator it(ImagesRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next().mid(ImagesRoot.size() + 1);
    names.sort();
    return names;
}

bool isImageName(const QString &name)
{
    // Decides whether a reference is a full file name; anything else is treated as a prefix
    // completed at run time.
    static const QRegularExpression ext(QStringLiteral("\\.(png|jpe?g|svg|gif|webp)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ext.match(name).hasMatch();
}

struct Reference
{
    QString where; // file:line
    QString name;  // the text after "qrc:/images/"
};

// Every "qrc:/images/…" text in the front end's sources under the given folders.
QVector<Reference> imageReferences(const QStringList &roots)
{
    // The character set has no quote or space, so a match stops where the literal ends:
    // "qrc:/images/car-' + colour" captures "car-".
    static const QRegularExpression pattern(QStringLiteral("qrc:/images/([A-Za-z0-9_./-]*)"));
    static const QStringList sources{"*.qml", "*.js", "*.mjs", "*.cpp", "*.h"};
    QVector<Reference> refs;
    for (const QString &root : roots) {
        QDirIterator it(root, sources, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // A file that cannot be opened is skipped without a report.
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            QTextStream in(&file);
            for (int line = 1; !in.atEnd(); ++line) {
                const QString text = in.readLine();
                auto matches = pattern.globalMatch(text);
                while (matches.hasNext()) {
                    refs.append({QStringLiteral("%1:%2").arg(file.fileName()).arg(line),
                                 matches.next().captured(1)});
                }
            }
        }
    }
    return refs;
}

// A full name must be in the resources; a name cut short (the rest is built at
// run time, as in "qrc:/images/car-" + colour + ".png") must start at least one.
QStringList unresolved(const QVector<Reference> &refs, const QStringList &available)
{
    QStringList missing;
    for (const Reference &ref : refs) {
        // Full names are checked against the resource tree. A prefix such as "car-" counts as
        // found if any listed image name starts with it.
        const bool found =
            isImageName(ref.name)
                ? QFile::exists(ImagesRoot + QLatin1Char('/') + ref.name)
                : std::any_of(available.begin(), available.end(),
                              [&](const QString &a) { return a.startsWith(ref.name); });
        if (!found)
            missing << ref.where + QStringLiteral(": qrc:/images/") + ref.name;
    }
    return missing;
}

QString colourWordOf(const QString &imageName)
{
    static const QSet<QString> words{"white",  "black",  "grey",  "red",
                                     "orange", "yellow", "green", "blue"};
    // completeBaseName drops only the last suffix: "car-red.png" gives "car-red", which splits
    // into "car" and "red", and "red" is returned. The first colour word wins. A name without one
    // yields an empty string, and that image gets no row.
    const QStringList parts = QFileInfo(imageName).completeBaseName().split(QLatin1Char('-'));
    for (const QString &part : parts) {
        if (words.contains(part))
            return part;
    }
    return {};
}

// The colour family a person would name on seeing this colour.
QString colourFamily(const QColor &c)
{
    // Order matters: darkness is tested first, then low saturation, and only then hue, which means
    // nothing for greys. Worked example: (255, 128, 0) has value 1.0, saturation 1.0 and hue 30,
    // so it is "orange". Hues between the bands, such as 80 or 300, give "other".
    if (c.valueF() < 0.25)
        return QStringLiteral("black");
    if (c.hsvSaturationF() < 0.2)
        return c.valueF() > 0.85 ? QStringLiteral("white") : QStringLiteral("grey");
    const int hue = c.hsvHue();
    if (hue < 15 || hue >= 330)
        return QStringLiteral("red");
    if (hue < 38)
        return QStringLiteral("orange");
    if (hue < 70)
        return QStringLiteral("yellow");
    if (hue >= 90 && hue < 170)
        return QStringLiteral("green");
    if (hue >= 190 && hue < 250)
        return QStringLiteral("blue");
    return QStringLiteral("other");
}

// The most frequent fully opaque colour: the tint of a glyph, or the disc behind it.
QColor dominantOpaqueColour(const QImage &image)
{
    QHash<QRgb, int> counts;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Only fully opaque pixels count, so partly transparent edge pixels and a transparent
            // background have no say.
            if (qAlpha(row[x]) == 255)
                ++counts[row[x]];
        }
    }
    QRgb best = 0;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Strictly greater keeps the first colour met on a tie, and QHash iteration order is
        // unspecified.
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    // An invalid QColor means that no pixel was opaque.
    return bestCount ? QColor(best) : QColor();
}

bool hasMoreThanOneColour(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha takes part in the comparison, so an image that varies only in transparency counts as
    // more than one colour. The caller first checks that the image decoded and is at least 16
    // pixels each way, so pixel (0, 0) exists.
    const QRgb first = argb.pixel(0, 0);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (row[x] != first)
                return true;
        }
    }
    return false;
}

void writeFile(const QString &path, const QByteArray &content)
{
    // Creates any missing parent folders, such as "Pages" for "Pages/Page.qml".
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestImages : public QObject
{
    Q_OBJECT
private slots:
    void checkerReportsMissingNames()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath("Pages/Page.qml"),
                  "Image { source: \"qrc:/images/Logo.png\" }\n"
                  "Image { source: \"qrc:/images/no-such-picture.png\" }\n");
        writeFile(dir.filePath("js/status.js"),
                  "var a = 'qrc:/images/car-' + colour + '.png'\n"
                  "var b = 'qrc:/images/nothing-starts-so-' + colour + '.png'\n");
        // A .txt file is outside the scanned suffixes, so its reference is not counted.
        writeFile(dir.filePath("notes.txt"), "qrc:/images/ignored-here.png\n");

        const QVector<Reference> refs = imageReferences({dir.path()});
        // There are four references, two in Page.qml and two in status.js. "car-" is expected to
        // resolve, so only the unknown full name and the unknown prefix are missing.
        QCOMPARE(refs.size(), 4);
        QStringList missing = unresolved(refs, resourceImages());
        // Stripping the temporary path lets the expected places be fixed strings.
        missing.replaceInStrings(dir.path() + QLatin1Char('/'), QString());
        missing.sort();
        QCOMPARE(missing, QStringList({"Pages/Page.qml:2: qrc:/images/no-such-picture.png",
                                       "js/status.js:2: qrc:/images/nothing-starts-so-"}));
    }

    void everyImageTheFrontEndNamesExists()
    {
        const QStringList roots{QStringLiteral(KORRIVANTO_SOURCE_DIR "/qml"),
                                QStringLiteral(KORRIVANTO_SOURCE_DIR "/components")};
        for (const QString &root : roots)
            QVERIFY2(QFileInfo(root).isDir(), qPrintable(root));
        const QVector<Reference> refs = imageReferences(roots);
        // An empty scan would pass the next check with nothing checked, so it fails here first.
        QVERIFY2(!refs.isEmpty(), "the scan found no picture at all: wrong source folder?");
        const QStringList missing = unresolved(refs, resourceImages());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // scripts/icons.txt is what scripts/make-icons.sh renders; a line added
    // there without running the script leaves a hole here.
    void everyListedPictureIsServed()
    {
        QFile list(QStringLiteral(KORRIVANTO_SOURCE_DIR "/scripts/icons.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList listed;
        while (!list.atEnd()) {
            const QString line = QString::fromUtf8(list.readLine()).trimmed();
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                listed << line.section(QLatin1Char(' '), 0, 0) + QStringLiteral(".png");
        }
        listed.sort();
        QVERIFY(listed.contains(QStringLiteral("Logo.png")));
        QCOMPARE(resourceImages(), listed);
    }

    void imagesDecodeToRealPictures_data()
    {
        QTest::addColumn<QString>("name");
        // One row per resource image, named after the file so a failure shows which one.
        for (const QString &name : resourceImages())
            QTest::newRow(qPrintable(name)) << name;
    }
    void imagesDecodeToRealPictures()
    {
        QFETCH(QString, name);
        const QImage image(ImagesRoot + QLatin1Char('/') + name);
        QVERIFY2(!image.isNull(), "does not decode");
        QVERIFY(image.width() >= 16 && image.height() >= 16);
        QVERIFY2(hasMoreThanOneColour(image), "a single colour: a placeholder, not a picture");
    }

    // "car-red" must look red: catches a mapping line tinted with the wrong colour.
    void colourInTheNameIsTheColourSeen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("colour");
        for (const QString &name : resourceImages()) {
            const QString colour = colourWordOf(name);
            if (!colour.isEmpty())
                QTest::newRow(qPrintable(name)) << name << colour;
        }
    }
    void colourInTheNameIsTheColourSeen()
    {
        QFETCH(QString, name);
        QFETCH(QString, colour);
        const QColor seen = dominantOpaqueColour(QImage(ImagesRoot + QLatin1Char('/') + name));
        QVERIFY2(seen.isValid(), "no opaque pixel");
        // "other" never equals a name word, so a picture whose dominant colour falls between the
        // hue bands fails here.
        QVERIFY2(colourFamily(seen) == colour,
                 qPrintable(seen.name() + " looks " + colourFamily(seen)));
    }
};

QTEST_GUILESS_MAIN(TestImages)
#include "tst_images.moc"
