// The non-visual half of the asset checks: the resource tree holds exactly
// the files of the assets folder, each family has the size the client relies
// on, every clip decodes in its stated format and length, the title font
// installs, and the credits name every asset family.
#include "AssetCatalogue.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

class TestAssetFiles : public QObject
{
    Q_OBJECT

private slots:
    void resourceTreeHoldsExactlyTheCatalogue();
    void everyFileOfTheFolderIsCompiledIn();
    void familyHasItsSize_data();
    void familyHasItsSize();
    void avatarsAreNumberedInOrder();
    void soundDecodes_data();
    void soundDecodes();
    void animationLoopsOnTransparency_data();
    void animationLoopsOnTransparency();
    void saucerCarriesNoBeam_data();
    void saucerCarriesNoBeam();
    void fontInstallsAsOrbitron();
    void creditsNameEveryFamily();
};

// Compares as sets in both directions, so a failure names the missing and the surplus files
// separately. A path listed twice goes unnoticed here, but not in
// everyFileOfTheFolderIsCompiledIn().
void TestAssetFiles::resourceTreeHoldsExactlyTheCatalogue()
{
    QSet<QString> present;
    QDirIterator it(":/resources", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        present.insert(it.next());
    const QStringList expectedList = AssetCatalogue::all();
    const QSet<QString> expected(expectedList.cbegin(), expectedList.cend());

    QStringList missing = (expected - present).values();
    QStringList unexpected = (present - expected).values();
    // QSet has no fixed order; sorting keeps the failure message the same from run to run.
    missing.sort();
    unexpected.sort();
    QVERIFY2(missing.isEmpty(), qPrintable("missing: " + missing.join(", ")));
    QVERIFY2(unexpected.isEmpty(), qPrintable("not in the catalogue: " + unexpected.join(", ")));
}

// Brings the source folder's relative paths to the catalogue's form, then sorts both, since
// directory order is not the build's order. As lists are compared and not sets, a duplicate entry
// in the catalogue fails too.
void TestAssetFiles::everyFileOfTheFolderIsCompiledIn()
{
    QStringList onDisk = AssetCatalogue::filesInSourceFolder();
    for (QString &file : onDisk)
        file.prepend(":/resources/");
    QStringList listed = AssetCatalogue::all();
    onDisk.sort();
    listed.sort();
    QCOMPARE(listed, onDisk);
}

// The sizes the views count on (card faces suit x rank, avatars numbered
// 1-30, one animation per emoji reaction and effect...): a file dropped from
// the list shows here.
void TestAssetFiles::familyHasItsSize_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("size");
    QTest::newRow("card faces") << AssetCatalogue::cardFaces() << 32;
    QTest::newRow("avatars") << AssetCatalogue::avatars() << 30;
    QTest::newRow("icons") << AssetCatalogue::icons() << 49;
    QTest::newRow("animations") << AssetCatalogue::animations() << 6;
    QTest::newRow("pictures") << AssetCatalogue::pictures() << 4;
    QTest::newRow("sounds") << AssetCatalogue::sounds() << 13;
    QTest::newRow("card back, font, credits")
        << QStringList{AssetCatalogue::cardBack(), AssetCatalogue::font(), AssetCatalogue::credits(),
                       AssetCatalogue::saucer()}
        << 4;
}

void TestAssetFiles::familyHasItsSize()
{
    QFETCH(QStringList, paths);
    // QTEST compares with the row's "size" column. The cast matches that column's int type, which
    // the comparison needs.
    QTEST(int(paths.size()), "size");
    // This matters for the card back, font and credits, whose paths are written out by hand; the
    // other families are filtered from the same list and pass by construction.
    for (const QString &path : paths)
        QVERIFY2(AssetCatalogue::all().contains(path), qPrintable(path));
}

// The views name an avatar by its number.
void TestAssetFiles::avatarsAreNumberedInOrder()
{
    // Index 0 must hold avataaars1.svg and index 9 avataaars10.svg, so the build's list has to be
    // in number order: alphabetical order would put 10 right after 1. An empty list would pass
    // this loop, but familyHasItsSize() fails on it.
    const QStringList avatars = AssetCatalogue::avatars();
    for (int n = 1; n <= avatars.size(); ++n)
        QCOMPARE(avatars.at(n - 1), QStringLiteral(":/resources/avatar/avataaars%1.svg").arg(n));
}

void TestAssetFiles::soundDecodes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<double>("minSeconds");
    QTest::addColumn<double>("maxSeconds");

    // Effects stay short, except the rocket and the saucer, which accompany
    // longer animations; the music loops last one to two minutes.
    const double effect = 1.5, animation = 4.0;
    const QList<std::tuple<const char *, const char *, double, double>> clips{
        {"menu-music.mp3", "mp3", 60, 120},  {"game-music.mp3", "mp3", 60, 120},
        {"menu-click.wav", "wav", 0, effect}, {"woosh.wav", "wav", 0, effect},
        {"card-play.mp3", "mp3", 0, effect}, {"trick-won.mp3", "mp3", 0, effect},
        {"card-deal.wav", "wav", 0, effect}, {"rocket.wav", "wav", 0, animation},
        {"explosion.flac", "flac", 0, effect}, {"explosion-echo.wav", "wav", 0, effect},
        {"clock.wav", "wav", 0, effect}, {"magic-sparkle.wav", "wav", 0, effect},
        {"ufo-flying.wav", "wav", 0, animation},
    };
    // A sound added to the assets without a row here, or the reverse, fails on the count. A wrong
    // name shows later, when soundDecodes() cannot open the file.
    QCOMPARE(clips.size(), AssetCatalogue::sounds().size());
    for (const auto &[name, format, minSeconds, maxSeconds] : clips)
        QTest::newRow(name) << ":/resources/sons/" + QString::fromLatin1(name)
                            << QByteArray(format) << minSeconds << maxSeconds;
}

// Judges the format by the leading bytes, not the file extension. It needs 12 bytes: a WAV file
// has "RIFF" at 0 to 3, a size at 4 to 7 and "WAVE" at 8 to 11.
static QByteArray containerOf(const QByteArray &head)
{
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WAVE")
        return "wav";
    if (head.startsWith("fLaC"))
        return "flac";
    // An MPEG audio frame starts with eleven set bits: a full 0xFF, then the top three bits of the
    // next byte. For 0xFF 0xFB, 0xFB & 0xE0 is 0xE0, so it matches. The size test keeps head[1]
    // within the data. An MP3 may also open with an ID3 tag, hence the second test below.
    const bool mpegFrame = head.size() > 1 && quint8(head[0]) == 0xFF
        && (quint8(head[1]) & 0xE0) == 0xE0;
    if (head.startsWith("ID3") || mpegFrame)
        return "mp3";
    return "unknown";
}

void TestAssetFiles::soundDecodes()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(double, minSeconds);
    QFETCH(double, maxSeconds);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path + " is missing"));
    // peek() leaves the read position at 0, so the decoder still gets the file from its first
    // byte.
    QCOMPARE(containerOf(file.peek(12)), format);
    QVERIFY2(file.size() < 2 * 1024 * 1024, "each clip stays under 2 MB");

    QAudioDecoder decoder;
    qint64 decodedMicroseconds = 0;
    // Each ready buffer has to be taken with read() for decoding to go on. The durations add up to
    // the clip's real length, independent of what its header claims.
    connect(&decoder, &QAudioDecoder::bufferReady, this, [&] {
        decodedMicroseconds += decoder.read().duration();
    });
    // Both spies are set up before start(), so that neither outcome can be missed. The overload is
    // chosen explicitly because error is also the name of a getter.
    QSignalSpy finished(&decoder, &QAudioDecoder::finished);
    QSignalSpy failed(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error));
    // The decoder reads from the file without owning it. The file is declared first and so
    // outlives the decoder.
    decoder.setSourceDevice(&file);
    decoder.start();
    // Decoding is asynchronous; this runs the event loop until either outcome, so a decoding error
    // is reported at once and not after the full minute.
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0 || failed.count() > 0, 60000);
    QVERIFY2(failed.isEmpty(), qPrintable(path + ": " + decoder.errorString()));

    // Microseconds to seconds: 1,500,000 gives 1.5, which still passes as an effect. The lower
    // bound is strict, so a clip that finishes without any audio fails even where the minimum is
    // 0.
    const double seconds = decodedMicroseconds / 1e6;
    QVERIFY2(seconds > minSeconds && seconds <= maxSeconds,
             qPrintable(QStringLiteral("%1 lasts %2 s").arg(path).arg(seconds)));
}

void TestAssetFiles::animationLoopsOnTransparency_data()
{
    QTest::addColumn<QString>("path");
    // Splitting ":/resources/animations/x" at the slashes gives ":", "resources", "animations" and
    // "x"; field 3 onwards is the file name, used as the row's name.
    for (const QString &path : AssetCatalogue::animations())
        QTest::newRow(qPrintable(path.section('/', 3))) << path;
}

// The animations are laid over the table: the corners of every frame must
// let it show through, and the loop must run forever.
void TestAssetFiles::animationLoopsOnTransparency()
{
    QFETCH(QString, path);
    QImageReader reader(path);
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QVERIFY(reader.imageCount() > 1);
    // QImageReader reports -1 for an animation that repeats forever.
    QCOMPARE(reader.loopCount(), -1);
    for (int frame = 0; frame < reader.imageCount(); ++frame) {
        // Each read() moves on to the next frame, so the loop sees all frames in order.
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("frame %1").arg(frame)));
        QVERIFY(image.hasAlphaChannel());
        const QRect area = image.rect();
        // QRect's right and bottom edges are inclusive: in a 100 x 100 frame the corners lie at 0
        // and 99, so pixel() stays inside the image.
        for (const QPoint corner : {area.topLeft(), area.topRight(), area.bottomLeft(),
                                    area.bottomRight()})
            QVERIFY2(qAlpha(image.pixel(corner)) == 0,
                     qPrintable(QStringLiteral("frame %1 is opaque in a corner").arg(frame)));
    }
}

void TestAssetFiles::fontInstallsAsOrbitron()
{
    // A negative id means the font was rejected. Otherwise the id gives the family names stored in
    // the font itself, which are what a view must use to select it, not the file name.
    const int id = QFontDatabase::addApplicationFont(AssetCatalogue::font());
    QVERIFY2(id >= 0, "the font file does not load");
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{"Orbitron"});
}

void TestAssetFiles::creditsNameEveryFamily()
{
    QFile file(AssetCatalogue::credits());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    QVERIFY2(!document.isNull(), qPrintable(parseError.errorString()));

    // A missing "assets" key or a value of another type turns into an empty array, which the next
    // check catches.
    const QJsonArray assets = document.object().value("assets").toArray();
    QVERIFY(!assets.isEmpty());
    QString allFiles;
    for (const QJsonValue &entry : assets) {
        const QJsonObject asset = entry.toObject();
        // toString() gives an empty string for a missing field or one that is not text, so this
        // one test covers absent, empty and mistyped fields.
        for (const char *field : {"family", "files", "source", "author", "licence"})
            QVERIFY2(!asset.value(field).toString().isEmpty(),
                     qPrintable(QStringLiteral("credits entry %1 lacks %2")
                                    .arg(asset.value("family").toString(), field)));
        // The space keeps the end of one entry and the start of the next from joining into a name
        // that neither contains.
        allFiles += asset.value("files").toString() + ' ';
    }
    // A plain substring search over all entries' "files" texts, so each name must appear there
    // literally. The two galaxie_feutre names need separate mention: "galaxie_feutre_small.png"
    // does not contain "galaxie_feutre.png".
    for (const char *family : {"cards/cards2/", "back.svg", "avatar/", "icons/", "animations/",
                               "cielEtoile.jpg", "galaxie_feutre_small.png", "galaxie_feutre.png",
                               "Tapis poker3.jpg", "fonts/Orbitron.ttf", "explosion.flac",
                               "menu-music.mp3", "game-music.mp3"})
        QVERIFY2(allFiles.contains(QLatin1String(family)),
                 qPrintable(QStringLiteral("no credits for %1").arg(family)));
}

QTEST_MAIN(TestAssetFiles)
void TestAssetFiles::saucerCarriesNoBeam_data()
{
    QTest::addColumn<int>("side");
    // The saucer's sizes on a 1280 x 720 and a 1920 x 1080 table, and a 4K one.
    QTest::newRow("267 px") << 267;
    QTest::newRow("400 px") << 400;
    QTest::newRow("800 px") << 800;
}

// The table draws its own light beam under the saucer: the picture holds
// the saucer alone, rendered at the size it is shown (no scaled-up bitmap),
// its rim where the table's beam starts and nothing drawn below it.
void TestAssetFiles::saucerCarriesNoBeam()
{
    QFETCH(int, side);
    QImageReader reader(AssetCatalogue::saucer());
    reader.setScaledSize(QSize(side, side));
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(side, side));

    int lowestOpaqueRow = -1;
    int softEdgePixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int alpha = qAlpha(pixel);
            if (alpha > 0 && alpha < 255)
                ++softEdgePixels;
            if (alpha < 128)
                continue;
            lowestOpaqueRow = y;
            // The old artwork's flat beige beam (#FFD983).
            QVERIFY2(!(qRed(pixel) > 230 && qGreen(pixel) > 200 && qBlue(pixel) > 110 && qBlue(pixel) < 150),
                     qPrintable(QStringLiteral("beam-coloured pixel at %1,%2").arg(x).arg(y)));
        }
    }
    // The table's beam starts 150 of 400 above the picture's bottom edge
    // (0.625): the rim hides its top and ends a little below, not far.
    const double rim = double(lowestOpaqueRow) / side;
    QVERIFY2(rim > 0.63 && rim < 0.70, qPrintable(QStringLiteral("rim at %1 of the height").arg(rim)));
    // Smoothed edges, not the cut-out edge of a one-bit mask.
    QVERIFY(softEdgePixels > side);
}

#include "tst_assetfiles.moc"
