// The map window's file and clipboard commands as a user meets them: opening a
// BMP and its preparation, the ways a load fails, saving, cut, copy and paste.

#include "file_helpers.h"
#include "window_fixture.h"

#include "image/bmp_file.h"
#include "image/qimage_bridge.h"
#include "raster/draw.h"
#include "raster/geometry.h"
#include "windows/command.h"
#include "windows/image_view.h"

#include <QAction>
#include <QBuffer>
#include <QMimeData>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include <algorithm>
#include <optional>

using namespace tarvelo;
using namespace tarvelo::test;

namespace {

// These colours probe the preparation that an open applies. As map then area,
// openPreparesASmallMapWhole expects: dark grey gives black, white; pure red gives red, black;
// kReddish gives kept, black; kBarelyRed gives kept, white; kGreenWins gives white, white;
// kPinkish gives white, black.
constexpr Colour kPureRed = rgb(255, 0, 0);
constexpr Colour kDarkGrey = rgb(60, 60, 60);
constexpr Colour kReddish = rgb(140, 100, 0);    // red leads green by 40
// kBarelyRed has the same green and blue as kReddish, with red 10 lower, so the pair sits on
// either side of a boundary between a red lead of 30 and one of 40.
constexpr Colour kBarelyRed = rgb(130, 100, 0);  // red leads green by exactly 30
constexpr Colour kGreenWins = rgb(100, 129, 0);  // both tests hold: white wins
constexpr Colour kPinkish = rgb(200, 150, 0);

// A pattern in which every pixel differs from its neighbours, so a shift or a crop
// in the wrong place shows.
Raster patterned(int width, int height)
{
    Raster raster(width, height);
    // Red and green repeat every 256 pixels, and blue follows (x+y) mod 7, which still varies
    // across those repeats. For example, (0,0) is rgb(0,0,0) and (300,0) is rgb(44,0,6).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            raster.setPixel(x, y, rgb(x % 256, y % 256, (x + y) % 7));
    return raster;
}

// A BMP header that claims 20000 × 20000 pixels and carries none.
QByteArray hugeHeaderBmp()
{
    constexpr int kFileHeaderBytes = 14;
    constexpr int kInfoHeaderBytes = 40;
    constexpr std::int32_t kClaimedSide = 20000;
    QByteArray bytes(kFileHeaderBytes + kInfoHeaderBytes, '\0');
    // All header fields are little-endian, as BMP requires; the lambdas write them in place into
    // the zeroed 54 bytes.
    auto put32 = [&](int offset, std::uint32_t value) { qToLittleEndian(value, bytes.data() + offset); };
    auto put16 = [&](int offset, std::uint16_t value) { qToLittleEndian(value, bytes.data() + offset); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The file size and the pixel-data offset are both 54, so the header says the pixels start
    // exactly where the file ends.
    put32(2, bytes.size());
    put32(10, kFileHeaderBytes + kInfoHeaderBytes);
    put32(14, kInfoHeaderBytes);
    // Width is at offset 18 and height at 22. At 24 bits, 20000 × 20000 pixels would be 1.2
    // billion bytes, and the huge-header row expects the out-of-memory message for it.
    put32(18, kClaimedSide);
    put32(22, kClaimedSide);
    put16(26, 1);  // planes
    put16(28, 24); // bits per pixel
    return bytes;
}

// The file-size limit for the "write stops partway" row; that row expects the save of the
// patterned map to fail under it.
constexpr rlim_t kSmallFileBytes = 4096;

} // namespace

class MapFileCommandsTest : public WindowTest {
    Q_OBJECT

private:

    // The polyline's segment count serves as the point count: tests expect 0 after a designation
    // restarts and 1 after a single drag.
    int pointCount() { return ui->windows.workspace.session.document().polyline.segmentCount(); }

    QString writeMap(const QString& name, const Raster& raster)
    {
        // Files go into the session's temporary folder, so one test's maps are never seen by the
        // next.
        const QString path = ui->config.path(name);
        writeBmpFile(raster, path.toStdString());
        return path;
    }

    void open(const QString& path)
    {
        // The queued path is what the next open dialog returns; the click then runs the open
        // command as a user's click would.
        ui->seams.openAnswers << path;
        mapWindow().openButton->click();
    }

    // Save and Save as have no enabled control; they run as a caller would run them,
    // through the one helper that shows what they throw.
    void run(void (MapWindow::*command)())
    {
        runCommand(&mapWindow(), [&] { (mapWindow().*command)(); });
    }

private slots:
    void openPreparesASmallMapWhole()
    {
        Raster loaded(300, 200);
        const QList<QPair<QPoint, Colour>> cells = {
            {{0, 0}, kDarkGrey}, {{10, 0}, kPureRed}, {{20, 0}, kReddish}, {{30, 0}, kBarelyRed},
            {{40, 0}, kGreenWins}, {{50, 0}, kPinkish}, {{299, 199}, kPureRed}, {{298, 199}, kBlack},
        };
        for (const auto& [at, colour] : cells)
            loaded.setPixel(at.x(), at.y(), colour);
        // The pen tool is chosen before the open, so the test can see the open switch back to the
        // points tool with the lime pen.
        mapWindow().penToolButton->click();
        const QString path = writeMap(QStringLiteral("small.bmp"), loaded);
        open(path);

        QVERIFY(ui->seams.errors.isEmpty());
        QCOMPARE(mapWindow().fileName(), path);
        QCOMPARE(ui->map().width(), 300);
        QCOMPARE(ui->map().height(), 200);
        QCOMPARE(ui->area().width(), 300);
        QCOMPARE(ui->area().height(), 200);
        Raster expectedMap(300, 200);
        Raster expectedArea(300, 200);
        const QList<QPair<QPoint, QPair<Colour, Colour>>> outcomes = {
            {{0, 0}, {kBlack, kWhite}},        {{10, 0}, {kPureRed, kBlack}},    {{20, 0}, {kReddish, kBlack}},
            {{30, 0}, {kBarelyRed, kWhite}},   {{40, 0}, {kWhite, kWhite}},      {{50, 0}, {kWhite, kBlack}},
            {{299, 199}, {kPureRed, kBlack}}, {{298, 199}, {kBlack, kWhite}},
        };
        for (const auto& [at, result] : outcomes) {
            expectedMap.setPixel(at.x(), at.y(), result.first);
            expectedArea.setPixel(at.x(), at.y(), result.second);
        }
        QCOMPARE(ui->map(), expectedMap);
        QCOMPARE(ui->area(), expectedArea);
        QCOMPARE(mapWindow().toolMode(), MapTool::Points);
        QCOMPARE(mapWindow().mapPen().colour, kLime);
        QCOMPARE(pointCount(), 0);
        // The preparation runs under the hourglass; the session's teardown separately checks that
        // it was restored.
        QVERIFY(ui->seams.hourglassShown > 0);
    }

    void openPreparesOnlyTheViewOfALargeMap()
    {
        Raster loaded(1000, 800, kDarkGrey);
        loaded.setPixel(10, 10, kPureRed);
        loaded.setPixel(700, 500, kPureRed);
        open(writeMap(QStringLiteral("large.bmp"), loaded));

        // Only the view rectangle of the 1000×800 map is prepared. There, the dark grey turns
        // black, and the red at (10,10) is kept and marks the area. Outside it, the grey and the
        // red at (700,500) stay as loaded, and the area stays white.
        Raster expectedMap = loaded;
        fillRect(expectedMap, 0, 0, kViewWidth, kViewHeight, kBlack);
        expectedMap.setPixel(10, 10, kPureRed);
        QCOMPARE(ui->map(), expectedMap);
        Raster expectedArea(1000, 800);
        expectedArea.setPixel(10, 10, kBlack);
        QCOMPARE(ui->area(), expectedArea);
    }

    // A fill click before any map blackens the whole blank area raster. Opening a
    // larger map leaves none of that black beyond the view, where nobody sees it
    // and the area would count it: the area is a fresh start's.
    void areaBeforeAnOpenLeavesNothingBehind()
    {
        click(ui->windows.areaWindow->view, QPoint(300, 200));
        QCOMPARE(ui->area(), Raster(kInitialWidth, kInitialHeight, kBlack));
        const QString path = writeMap(QStringLiteral("large.bmp"), Raster(1000, 800));
        open(path);
        const Raster afterFill = ui->area();
        mapWindow().measureArea();
        const QString areaAfterFill = mapWindow().areaBox->text();

        // A second session inside this test: its RecordingSeams saves ui's recording seams and
        // restores them when it is destroyed at the end of this function. Its own TemporaryConfig
        // gives it a separate settings folder.
        WindowSession fresh;
        fresh.seams.openAnswers << path;
        fresh.windows.mapWindow->openAction->trigger();
        // The area after the open, and the area measured from it, must equal what a session that
        // never filled gets from the same file.
        QCOMPARE(afterFill, fresh.area());
        QCOMPARE(afterFill, Raster(1000, 800));
        fresh.windows.mapWindow->measureArea();
        QCOMPARE(areaAfterFill, fresh.windows.mapWindow->areaBox->text());
    }

    void cancelledOpenStartsTheDesignationAfresh()
    {
        QWidget* view = mapWindow().view;
        drag(view, QPoint(10, 10), QPoint(60, 10));
        // Two drags make the designation non-empty, so a reset to 0 is visible.
        drag(view, QPoint(60, 10), QPoint(60, 70));
        mapWindow().penToolButton->click();
        const Raster drawn = ui->map();
        const Raster areaBefore = ui->area();
        mapWindow().openAction->trigger(); // no answer queued: the dialog is cancelled
        QCOMPARE(pointCount(), 0);
        QCOMPARE(mapWindow().toolMode(), MapTool::Points);
        QCOMPARE(mapWindow().mapPen().colour, kLime);
        QCOMPARE(ui->map(), drawn);
        // (30,10) lies on the first drag's line from (10,10) to (60,10), drawn in the points
        // tool's lime; the cancel clears the designation but not the pixels it drew.
        QCOMPARE(ui->map().pixel(30, 10), kLime);
        QCOMPARE(ui->area(), areaBefore);
        QVERIFY(mapWindow().fileName().isEmpty());
        QVERIFY(ui->seams.errors.isEmpty());
    }

    void failedOpenChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // null: the file is not created
        QTest::addColumn<QString>("message");    // %1 stands for the path
        QTest::newRow("not a bitmap") << QStringLiteral("text.bmp") << QByteArray("this is no picture")
                                      << QStringLiteral("ビットマップイメージが不正です.");
        // Only the signature and four more bytes, far short of a full header.
        QTest::newRow("truncated bitmap") << QStringLiteral("cut.bmp") << QByteArray("BM\x10\0\0\0", 6)
                                          << QStringLiteral("ビットマップイメージが不正です.");
        QTest::newRow("missing file") << QStringLiteral("missing.bmp") << QByteArray()
                                      << QStringLiteral("ファイル %1 は開けません.");
        // The .pdf and .png rows carry the same bytes; only the extension decides which of the two
        // messages is expected.
        QTest::newRow("extension no reader takes") << QStringLiteral("map.pdf") << QByteArray("whatever")
                                                   << QStringLiteral("拡張子 .pdf の画像形式は処理できません.");
        QTest::newRow("png that is no picture") << QStringLiteral("map.png") << QByteArray("whatever")
                                                << QStringLiteral("ビットマップイメージが不正です.");
        QTest::newRow("huge header") << QStringLiteral("huge.bmp") << hugeHeaderBmp()
                                     << QStringLiteral("メモリが不足しています.");
    }

    void failedOpenChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        // Each row starts from a real loaded map with one designated segment and the pen tool, so
        // any state a failed open touched shows in the checks below.
        Raster earlier = patterned(320, 240);
        const QString earlierPath = writeMap(QStringLiteral("earlier.bmp"), earlier);
        open(earlierPath);
        drag(mapWindow().view, QPoint(10, 100), QPoint(90, 100));
        mapWindow().penToolButton->click();
        const Raster mapBefore = ui->map();
        const Raster areaBefore = ui->area();

        const QString path = ui->config.path(name);
        // A null QByteArray, as in the missing-file row, leaves the file uncreated; an empty but
        // non-null one would still create an empty file.
        if (!content.isNull())
            writeBytes(path, content);
        open(path);

        // takeErrors also empties the list, so the session's teardown check passes; the message
        // must be the only one shown. Messages with %1 get the full path, for example the
        // missing-file row names the temporary folder's missing.bmp.
        QCOMPARE(ui->seams.takeErrors(), QStringList{message.contains(QLatin1String("%1")) ? message.arg(path) : message});
        QCOMPARE(mapWindow().fileName(), earlierPath);
        QCOMPARE(ui->map(), mapBefore);
        QCOMPARE(ui->area(), areaBefore);
        // The tool, pen colour and point count are exactly what the earlier open, drag and pen
        // click left.
        QCOMPARE(mapWindow().toolMode(), MapTool::Pen);
        QCOMPARE(mapWindow().mapPen().colour, kBlack);
        QCOMPARE(pointCount(), 1);
    }

    // A name typed without an extension opens the BMP that is there, whatever the
    // case of its extension; where none is, the message names the path tried.
    void nameWithoutExtensionOpensTheBitmapThere_data()
    {
        QTest::addColumn<QString>("onDisk"); // empty: no such file
        QTest::newRow("lower case") << QStringLiteral("map1.bmp");
        QTest::newRow("upper case") << QStringLiteral("map1.BMP");
        QTest::newRow("mixed case") << QStringLiteral("map1.Bmp");
        QTest::newRow("none there") << QString();
    }

    void nameWithoutExtensionOpensTheBitmapThere()
    {
        QFETCH(QString, onDisk);
        const Raster loaded(40, 30, kBlack);
        if (!onDisk.isEmpty())
            writeMap(onDisk, loaded);
        open(ui->config.path(QStringLiteral("map1")));

        if (onDisk.isEmpty()) {
            // With no file there, the message names the typed path with a lower-case .bmp added,
            // and the window takes no file name.
            const QString tried = ui->config.path(QStringLiteral("map1.bmp"));
            QCOMPARE(ui->seams.takeErrors(), QStringList{QStringLiteral("ファイル %1 は開けません.").arg(tried)});
            QVERIFY(mapWindow().fileName().isEmpty());
            return;
        }
        // The window keeps the name as found on disk, in its own extension case, not the typed
        // name.
        QCOMPARE(mapWindow().fileName(), ui->config.path(onDisk));
        QCOMPARE(ui->map(), loaded);
    }

    void saveAsAddsTheExtensionToATypedName()
    {
        // old.BMP exists beforehand, so the second answer, typed as "old", matches it despite the
        // case of the extension.
        writeMap(QStringLiteral("old.BMP"), Raster(10, 10, kBlack));
        ui->map() = patterned(kInitialWidth, kInitialHeight);
        // Two answers are queued, one for each saveMapAs call below, and are consumed in order.
        ui->seams.saveAnswers << ui->config.path(QStringLiteral("new")) << ui->config.path(QStringLiteral("old"));
        run(&MapWindow::saveMapAs);
        QCOMPARE(mapWindow().fileName(), ui->config.path(QStringLiteral("new.bmp")));
        QCOMPARE(readBmpFile(mapWindow().fileName().toStdString()), ui->map());
        // Where the name is there with the extension in another case, that file is replaced.
        run(&MapWindow::saveMapAs);
        QCOMPARE(mapWindow().fileName(), ui->config.path(QStringLiteral("old.BMP")));
        QCOMPARE(readBmpFile(mapWindow().fileName().toStdString()), ui->map());
    }

    void paletteDisplayShowsTheMapUnpreparedAndKeepsTheTool()
    {
        drag(mapWindow().view, QPoint(10, 10), QPoint(60, 10));
        mapWindow().pointToolButton->click();
        QCOMPARE(mapWindow().mapPen().colour, kLime);
        // At depth 8, the test expects one beep, no error, the map loaded exactly as on disk, and
        // a blank area of the new size.
        ui->seams.screenDepth = 8;
        Raster loaded = patterned(700, 300);
        open(writeMap(QStringLiteral("colours.bmp"), loaded));

        QCOMPARE(ui->seams.beeps, 1);
        QVERIFY(ui->seams.errors.isEmpty());
        QCOMPARE(ui->map(), loaded);
        QCOMPARE(ui->area(), Raster(700, 300)); // the new size, and no mask
        QCOMPARE(mapWindow().toolMode(), MapTool::Points);
        // The drag's segment survives and the tool stays Points, but the pen becomes the new
        // raster's default, black with Copy, rather than the points tool's lime.
        QCOMPARE(pointCount(), 1);
        QCOMPARE(mapWindow().mapPen().colour, kBlack); // the new raster's default pen
        QCOMPARE(mapWindow().mapPen().mix, Mix::Copy);
    }

    void saveAsWritesTheMap()
    {
        ui->map() = patterned(kInitialWidth, kInitialHeight);
        const QString path = ui->config.path(QStringLiteral("saved.bmp"));
        ui->seams.saveAnswers << path;
        run(&MapWindow::saveMapAs);
        QVERIFY(ui->seams.errors.isEmpty());
        QCOMPARE(mapWindow().fileName(), path);
        QCOMPARE(readBmpFile(path.toStdString()), ui->map());

        // Save with a name in hand asks nothing and replaces the file.
        fillRect(ui->map(), 0, 0, 10, 10, kBlack);
        run(&MapWindow::saveMap);
        QCOMPARE(readBmpFile(path.toStdString()), ui->map());
    }

    void cancelledSaveAsChangesNothing()
    {
        run(&MapWindow::saveMap); // no name yet: Save as asks, and the answer is cancel
        QVERIFY(mapWindow().fileName().isEmpty());
        QVERIFY(ui->seams.errors.isEmpty());
        // No .bmp of any name was created in the temporary folder.
        QVERIFY(QDir(ui->config.path(QString())).entryList({QStringLiteral("*.bmp")}).isEmpty());
    }

    void saveIntoAMissingFolderShowsThePath()
    {
        const QString path = ui->config.path(QStringLiteral("no such folder/map.bmp"));
        ui->seams.saveAnswers << path;
        run(&MapWindow::saveMapAs);
        QCOMPARE(ui->seams.takeErrors(), QStringList{QStringLiteral("ファイル %1 を作成できません.").arg(path)});
        // The name asked for is kept even though the file could not be created.
        QCOMPARE(mapWindow().fileName(), path);
    }

    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("diskFillsUp");
        // An empty raster is no bitmap: the write fails before its first byte.
        QTest::newRow("nothing to write") << false;
        // A file-size limit stops the write partway, as a full disk would.
        QTest::newRow("write stops partway") << true;
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(bool, diskFillsUp);
        const QString path = ui->config.path(QStringLiteral("kept.bmp"));
        ui->seams.saveAnswers << path;
        ui->map() = patterned(kInitialWidth, kInitialHeight);
        run(&MapWindow::saveMapAs);
        const Raster saved = ui->map();

        if (diskFillsUp) {
            fillRect(ui->map(), 0, 0, 50, 50, kBlack);
            // The limit object lives only until this branch ends, and the save runs while it is in
            // place.
            const FileSizeLimit limit(kSmallFileBytes);
            run(&MapWindow::saveMap);
        } else {
            ui->map() = Raster();
            run(&MapWindow::saveMap);
        }
        QCOMPARE(ui->seams.takeErrors(), QStringList{QStringLiteral("ファイル %1 を作成できません.").arg(path)});
        QCOMPARE(mapWindow().fileName(), path);
        // The file on disk still holds the raster from the first successful save, not the changed
        // or empty map.
        QCOMPARE(readBmpFile(path.toStdString()), saved);
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(ui->config.path(QString())).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("kept")),
                 QStringList{QStringLiteral("kept.bmp")});
    }

    void cutCopiesTheWholeRasterAndWhitensOnlyTheView()
    {
        // The map is larger than the view: the clipboard receives all 1000×800 pixels, while only
        // the view rectangle is whitened.
        ui->map() = patterned(1000, 800);
        const Raster before = ui->map();
        mapWindow().cutAction->trigger();
        const QImage held = QGuiApplication::clipboard()->image();
        QCOMPARE(held.size(), QSize(1000, 800));
        QCOMPARE(rasterFromImage(held), before);
        Raster expected = before;
        fillRect(expected, 0, 0, kViewWidth, kViewHeight, kWhite);
        QCOMPARE(ui->map(), expected);
    }

    void pasteDrawsAtTheTopLeftAndKeepsTheSize_data()
    {
        QTest::addColumn<QSize>("pastedSize");
        QTest::newRow("smaller") << QSize(100, 100);
        QTest::newRow("larger") << QSize(900, 600);
    }

    void pasteDrawsAtTheTopLeftAndKeepsTheSize()
    {
        QFETCH(QSize, pastedSize);
        // The drag adds one segment and draws a line at y=200 out to x=600, so pixels outside the
        // pasted rectangle visibly keep their old values.
        drag(mapWindow().view, QPoint(10, 200), QPoint(600, 200));
        const Raster before = ui->map();
        const Raster pasted = patterned(pastedSize.width(), pastedSize.height());
        QGuiApplication::clipboard()->setImage(imageFromRaster(pasted));
        mapWindow().pasteAction->trigger();

        Raster expected = before;
        // Only the overlap is expected to change. A 100×100 paste replaces 100×100 pixels; a
        // 900×600 paste is clipped to kInitialWidth × kInitialHeight, and the map does not grow.
        for (int y = 0; y < std::min(pasted.height(), kInitialHeight); ++y)
            for (int x = 0; x < std::min(pasted.width(), kInitialWidth); ++x)
                expected.setPixel(x, y, pasted.pixel(x, y));
        QCOMPARE(ui->map(), expected);
        // Paste leaves the designated segment and the points tool as they were.
        QCOMPARE(pointCount(), 1);
        QCOMPARE(mapWindow().toolMode(), MapTool::Points);
    }

    // A picture another program offers as file bytes is read as a picture file is:
    // transparent pixels laid on white, and a damaged one refused without a pixel
    // of it reaching the map.
    void pastedFileBytesAreReadAsAPictureFile_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("refused");
        // A 4×2 image, fully transparent except for an opaque pixel at (1,0); laid on white, the
        // other seven pixels come out white.
        QImage transparent(4, 2, QImage::Format_ARGB32);
        transparent.fill(qRgba(0, 0, 0, 0));
        transparent.setPixel(1, 0, qRgba(200, 10, 10, 255));
        QByteArray png;
        QBuffer pngBuffer(&png);
        pngBuffer.open(QIODevice::WriteOnly);
        QVERIFY(transparent.save(&pngBuffer, "png"));
        QByteArray bmp;
        QBuffer bmpBuffer(&bmp);
        bmpBuffer.open(QIODevice::WriteOnly);
        QVERIFY(imageFromRaster(Raster(4, 2, kBlack)).save(&bmpBuffer, "bmp"));
        QTest::newRow("transparent PNG") << QStringLiteral("image/png") << png << false;
        QTest::newRow("BMP") << QStringLiteral("image/bmp") << bmp << false;
        // Dropping the last byte damages each file; both damaged rows expect the invalid-image
        // message and an unchanged map.
        QTest::newRow("BMP cut short") << QStringLiteral("image/bmp") << bmp.left(bmp.size() - 1) << true;
        QTest::newRow("PNG cut short") << QStringLiteral("image/png") << png.left(png.size() - 1) << true;
    }

    void pastedFileBytesAreReadAsAPictureFile()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, refused);
        const Raster before = ui->map();
        // The clipboard takes ownership of the QMimeData passed to setMimeData, so it is not
        // deleted here.
        auto* offered = new QMimeData;
        offered->setData(type, bytes);
        QGuiApplication::clipboard()->setMimeData(offered);
        mapWindow().pasteAction->trigger();

        if (refused) {
            QCOMPARE(ui->seams.takeErrors(), QStringList{QStringLiteral("ビットマップイメージが不正です.")});
            QCOMPARE(ui->map(), before);
            return;
        }
        Raster expected = before;
        // The PNG gives white with the red pixel; the BMP of a black 4×2 raster gives black.
        // Either way, only the top-left 4×2 block changes.
        fillRect(expected, 0, 0, 4, 2, type == QLatin1String("image/png") ? kWhite : kBlack);
        if (type == QLatin1String("image/png"))
            expected.setPixel(1, 0, rgb(200, 10, 10));
        QCOMPARE(ui->map(), expected);
    }

    void pasteWithoutABitmapDoesNothing()
    {
        const Raster before = ui->map();
        // The first trigger runs on the clipboard that init cleared and the second on plain text;
        // neither may change the map or show an error.
        mapWindow().pasteAction->trigger();
        QGuiApplication::clipboard()->setText(QStringLiteral("not a picture"));
        mapWindow().pasteAction->trigger();
        QCOMPARE(ui->map(), before);
        QVERIFY(ui->seams.errors.isEmpty());
    }
};

int main(int argc, char** argv)
{
    // The QApplication is created before the test object, since the fixture builds widgets.
    QApplication app(argc, argv);
    MapFileCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_map_file_commands.moc"
