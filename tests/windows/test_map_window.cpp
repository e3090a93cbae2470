// The map window as a user meets it: start-up state, the point designation with
// its guide line, the pen and eraser, clearing, and the ways a run ends.

#include "file_helpers.h"
#include "window_fixture.h"

#include "raster/draw.h"
#include "raster/geometry.h"
#include "windows/image_view.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include <optional>

using namespace tarvelo;
using namespace tarvelo::test;

// Tests run against the windows held in ui, which WindowTest provides. ui acts as an optional, so
// a test that needs another start mode resets it and emplaces a new one, and the helpers below
// read through it.
class MapWindowTest : public WindowTest {
    Q_OBJECT

private:

    // Returns a reference into the live document, so checks made after mouse events see the
    // segments those events added.
    Polyline& polyline() { return ui->windows.workspace.session.document().polyline; }
    // The map window's view widget receives every QTest mouse event and drag below; the tests
    // treat its points as the raster's own pixel coordinates.
    QWidget* view() { return ui->windows.mapWindow->view; }

private slots:
    // The defaults checked here, dpi 120, scale 25000 and itv 10, are the same ones
    // BadSettingsTest expects a bad value in the settings file to fall back to.
    void startsWithWhiteRastersAndThePointTool()
    {
        const Raster white(kInitialWidth, kInitialHeight, kWhite);
        QCOMPARE(ui->map(), white);
        QCOMPARE(ui->area(), white);
        QCOMPARE(mapWindow().toolMode(), MapTool::Points);
        QVERIFY(mapWindow().pointToolButton->isChecked());
        QVERIFY(!mapWindow().penToolButton->isChecked());
        QCOMPARE(mapWindow().mapPen().colour, kLime);
        QCOMPARE(polyline().segmentCount(), 0);
        QCOMPARE(ui->windows.workspace.session.document().settings.dpi, 120.0);
        QCOMPARE(ui->windows.workspace.session.document().settings.scale, 25000.0);
        QCOMPARE(ui->windows.workspace.session.document().settings.itv, 10.0);
        QCOMPARE(mapWindow().windowTitle(), QStringLiteral("Tarvelo"));
        QCOMPARE(ui->windows.areaWindow->windowTitle(), QStringLiteral("範囲面積"));
        QVERIFY(ui->windows.settingsDialog->isHidden());
        QVERIFY(ui->seams.errors.isEmpty());
    }

    // A plain start disables four workbench commands and enables eleven others. The second
    // argument of QVERIFY2 prints the action's text, so a failure names the command.
    void offersOnlyTheCommandsMeantForUsers()
    {
        for (QAction* disabled : {mapWindow().saveAsAction, mapWindow().saveMemoAction, mapWindow().elevationAction, mapWindow().editSettingsAction})
            QVERIFY2(!disabled->isEnabled(), qPrintable(disabled->text()));
        for (QAction* enabled : {mapWindow().openAction, mapWindow().exitAction, mapWindow().thinAction, mapWindow().thickenAction, mapWindow().slopeAction, mapWindow().areaAction,
                                 mapWindow().cutAction, mapWindow().copyAction, mapWindow().pasteAction, mapWindow().usageAction, mapWindow().versionAction})
            QVERIFY2(enabled->isEnabled(), qPrintable(enabled->text()));
    }

    // Started with --all-commands the four disabled commands are offered, and
    // nothing else changes.
    void allCommandsOffersTheWorkbench()
    {
        // Every check after this sees windows started in AllCommands mode rather than the
        // fixture's plain start.
        ui.reset();
        ui.emplace(StartMode::AllCommands);
        for (QAction* workbench : {mapWindow().saveAsAction, mapWindow().saveMemoAction, mapWindow().elevationAction, mapWindow().editSettingsAction})
            QVERIFY2(workbench->isEnabled(), qPrintable(workbench->text()));
        for (QAction* enabled : {mapWindow().openAction, mapWindow().exitAction, mapWindow().thinAction, mapWindow().thickenAction, mapWindow().slopeAction, mapWindow().areaAction,
                                 mapWindow().cutAction, mapWindow().copyAction, mapWindow().pasteAction, mapWindow().usageAction, mapWindow().versionAction})
            QVERIFY2(enabled->isEnabled(), qPrintable(enabled->text()));
        // The settings dialog is hidden at start and becomes visible once its now-enabled action
        // is triggered.
        mapWindow().editSettingsAction->trigger();
        QVERIFY(ui->windows.settingsDialog->isVisible());

        // The open dialog offers every picture that opens beside the bitmaps.
        mapWindow().openAction->trigger();
        // The seams record the filter string of each open request, so exactly one entry is
        // expected after one trigger.
        QCOMPARE(ui->seams.openFilters.size(), 1);
        const QString filters = ui->seams.openFilters.first();
        // The bitmap-only filter comes first, then a combined entry that opens with bmp and png.
        // The loop below checks the remaining patterns only for presence, so their order inside
        // that entry is left free.
        QVERIFY2(filters.startsWith(QStringLiteral("ビットマップ(*.bmp) (*.bmp);;画像ファイル (*.bmp *.png ")),
                 qPrintable(filters));
        for (const char* pattern : {"*.tif", "*.jpg", "*.jpeg", "*.gif", "*.webp"})
            QVERIFY2(filters.contains(QLatin1String(pattern)), pattern);
    }

    // Started plainly, the open dialog offers the bitmaps alone.
    void plainStartOffersBitmapsToOpen()
    {
        // The tool-bar button takes the same open path as the menu action, and a plain start
        // yields a single bitmap filter.
        mapWindow().openButton->click();
        QCOMPARE(ui->seams.openFilters, QStringList{QStringLiteral("ビットマップ(*.bmp) (*.bmp)")});
    }

    // 細くする and 太くする from the tool bar and the menu work on the map raster.
    void thinningAndThickeningReachTheMap()
    {
        // A fresh raster with no colour given; it is white, as the check at (302, 200) relies on.
        ui->map() = Raster(kInitialWidth, kInitialHeight);
        // fillRect's end bounds are exclusive: the bar covers x 100 to 139 and y 50 to 54.
        fillRect(ui->map(), 100, 50, 140, 55, kBlack); // a bar five pixels high
        ui->map().setPixel(300, 200, kBlack);          // a dot
        mapWindow().thinButton->click();
        // Columns 105 to 134 leave five pixels at each end of the bar unchecked. In each checked
        // column exactly one of the five rows must still be black, so thinning leaves a line one
        // pixel thick.
        for (int x = 105; x < 135; ++x) {
            int inked = 0;
            for (int y = 50; y < 55; ++y)
                inked += ui->map().pixel(x, y) == kBlack;
            QCOMPARE(inked, 1);
        }
        // An isolated dot survives thinning.
        QCOMPARE(ui->map().pixel(300, 200), kBlack);

        // One thickening pass grows the dot by one pixel each way into a 3 × 3 block, x 299 to 301
        // by y 199 to 201, and no further.
        mapWindow().thickenButton->click();
        for (int y = 199; y <= 201; ++y)
            for (int x = 299; x <= 301; ++x)
                QCOMPARE(ui->map().pixel(x, y), kBlack);
        QCOMPARE(ui->map().pixel(302, 200), kWhite);

        // The menu actions are checked only for reaching the map. A second thickening reaches x
        // 302, and the thinning that follows must leave a raster unlike this snapshot.
        const Raster before = ui->map();
        mapWindow().thickenAction->trigger();
        QCOMPARE(ui->map().pixel(302, 200), kBlack);
        mapWindow().thinAction->trigger();
        QVERIFY(ui->map() != before);
        // Two button clicks and two menu triggers each show the hourglass at least once, hence the
        // lower bound of four.
        QVERIFY(ui->seams.hourglassShown >= 4);
    }

    void toolButtonsShowTheirHints()
    {
        QCOMPARE(mapWindow().openButton->toolTip(), QStringLiteral("開く"));
        QCOMPARE(mapWindow().pointToolButton->toolTip(), QStringLiteral("点の指定"));
        QCOMPARE(mapWindow().penToolButton->toolTip(), QStringLiteral("ペン"));
        QCOMPARE(mapWindow().eraserToolButton->toolTip(), QStringLiteral("消しゴム"));
        QCOMPARE(mapWindow().thickenButton->toolTip(), QStringLiteral("太くする"));
        QCOMPARE(mapWindow().thinButton->toolTip(), QStringLiteral("細くする"));
        QCOMPARE(mapWindow().clearPointsButton->toolTip(), QStringLiteral("点指定解除"));
        // The view must carry an accessible name, whatever its text.
        QCOMPARE(ui->windows.mapWindow->view->accessibleName().isEmpty(), false);
    }

    // A press starts a guide line that is repainted on each move. Pixels under the old guide get
    // their colours back before the new one is drawn, and only the release commits a segment.
    void guideLineFollowsThePointerAndLeavesNothingBehind()
    {
        ui->map().setPixel(30, 10, kBlack);
        const Raster before = ui->map();
        QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseMove(view(), QPoint(50, 10));
        QCOMPARE(ui->map().pixel(20, 10), kLime);
        QCOMPARE(ui->map().pixel(30, 10), rgb(255, 0, 255)); // black shows magenta under the guide
        QCOMPARE(ui->map().pixel(50, 10), kWhite);          // the end pixel is not painted
        // Moving to (10, 40) wipes the horizontal guide, restoring white at x 20 and black at x
        // 30, and draws a vertical one instead.
        QTest::mouseMove(view(), QPoint(10, 40));
        QCOMPARE(ui->map().pixel(20, 10), kWhite);
        QCOMPARE(ui->map().pixel(30, 10), kBlack);
        QCOMPARE(ui->map().pixel(10, 20), kLime);
        QTest::mouseMove(view(), QPoint(50, 10));
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
        // The committed segment covers x 10 to 49 on row 10. The black pixel at x 30 stays black
        // because a finished segment keeps only each pixel's green, and black has none.
        Raster expected = before;
        for (int x = 10; x < 50; ++x)
            expected.setPixel(x, 10, x == 30 ? kBlack : kLime);
        QCOMPARE(ui->map(), expected);
        // After the release the pen's mix is back to Copy, so whatever mix the guide used does not
        // carry into later drawing.
        QCOMPARE(mapWindow().mapPen().mix, Mix::Copy);
    }

    // Each pixel the finished segment crosses keeps only its green channel. White becomes (0, 255,
    // 0), which the test takes as kLime; red (255, 0, 0) becomes black; (200, 120, 50) becomes (0,
    // 120, 0); black stays black.
    void finishedSegmentKeepsOnlyTheGreenOfEachPixel()
    {
        ui->map().setPixel(12, 5, kBlack);
        ui->map().setPixel(13, 5, rgb(255, 0, 0));
        ui->map().setPixel(14, 5, rgb(200, 120, 50));
        ui->map().setPixel(20, 5, kBlack);
        drag(view(), QPoint(10, 5), QPoint(20, 5));
        QCOMPARE(ui->map().pixel(11, 5), kLime);
        QCOMPARE(ui->map().pixel(12, 5), kBlack);
        QCOMPARE(ui->map().pixel(13, 5), kBlack);
        QCOMPARE(ui->map().pixel(14, 5), rgb(0, 120, 0));
        QCOMPARE(ui->map().pixel(20, 5), kBlack); // the end pixel keeps its colour
    }

    // Each row gives drags as press–release pairs, followed by the vertices the polyline must end
    // with. A press away from the last release replaces that release's vertex rather than adding
    // one, so two drags can still give three vertices. A drag ending far outside the view keeps
    // its coordinates unclipped.
    void verticesFollowPressesAndReleases_data()
    {
        QTest::addColumn<QList<QPoint>>("drags"); // pairs: press, release
        QTest::addColumn<QList<QPoint>>("vertices");
        QTest::newRow("joined segments") << QList<QPoint>{{10, 10}, {50, 10}, {50, 10}, {50, 60}}
                                         << QList<QPoint>{{10, 10}, {50, 10}, {50, 60}};
        QTest::newRow("a press replaces the last release")
            << QList<QPoint>{{10, 10}, {50, 10}, {60, 20}, {60, 80}} << QList<QPoint>{{10, 10}, {60, 20}, {60, 80}};
        // A press and release on one pixel still count as a segment, with two equal vertices.
        QTest::newRow("press and release on one pixel") << QList<QPoint>{{30, 30}, {30, 30}}
                                                        << QList<QPoint>{{30, 30}, {30, 30}};
        QTest::newRow("far outside the view")
            << QList<QPoint>{{5, 5}, {-4000, 90000}} << QList<QPoint>{{5, 5}, {-4000, 90000}};
    }

    void verticesFollowPressesAndReleases()
    {
        QFETCH(QList<QPoint>, drags);
        QFETCH(QList<QPoint>, vertices);
        // Steps two points at a time; the i + 1 bound skips a trailing unpaired point.
        for (qsizetype i = 0; i + 1 < drags.size(); i += 2)
            drag(view(), drags[i], drags[i + 1]);
        // n vertices make n − 1 segments, and vertex() is indexed from 0.
        QCOMPARE(polyline().segmentCount(), vertices.size() - 1);
        for (qsizetype i = 0; i < vertices.size(); ++i) {
            QCOMPARE(polyline().vertex(int(i)).x, vertices[i].x());
            QCOMPARE(polyline().vertex(int(i)).y, vertices[i].y());
        }
    }

    // A zero-length segment is recorded but leaves the map unchanged, since the end pixel is never
    // painted.
    void pressAndReleaseOnOnePixelPaintsNothing()
    {
        const Raster before = ui->map();
        click(view(), QPoint(40, 40));
        QCOMPARE(ui->map(), before);
        QCOMPARE(polyline().segmentCount(), 1);
    }

    // Fills the polyline to Polyline::kMaxSegments with joined drags along row 100, each starting
    // where the last ended, then tries one more from elsewhere.
    void eleventhSegmentIsRefusedWithABeep()
    {
        for (int i = 0; i < Polyline::kMaxSegments; ++i)
            drag(view(), QPoint(10 * i, 100), QPoint(10 * i + 10, 100));
        const Polyline full = polyline();
        const Raster before = ui->map();
        // The refused drag must change neither the polyline nor the map, so none of its guide
        // pixels may remain, and it must beep exactly once.
        drag(view(), QPoint(10, 200), QPoint(300, 250));
        QCOMPARE(polyline().segmentCount(), Polyline::kMaxSegments);
        QVERIFY(polyline() == full);
        QCOMPARE(ui->map(), before);
        QCOMPARE(ui->seams.beeps, 1);
    }

    // A click paints one 2 × 2 black square whose bottom-right pixel is under the pointer, here x
    // and y 19 to 20.
    void penAndEraserPaintSquaresEndingAtThePointer()
    {
        mapWindow().penToolButton->click();
        QCOMPARE(mapWindow().toolMode(), MapTool::Pen);
        QVERIFY(mapWindow().penToolButton->isChecked() && !mapWindow().pointToolButton->isChecked());
        click(view(), QPoint(20, 20));
        Raster expected(kInitialWidth, kInitialHeight);
        for (QPoint p : {QPoint(19, 19), QPoint(20, 19), QPoint(19, 20), QPoint(20, 20)})
            expected.setPixel(p.x(), p.y(), kBlack);
        QCOMPARE(ui->map(), expected);

        // The eraser whitens the same square, bringing back a clear raster; neither tool touches
        // the polyline.
        mapWindow().eraserToolButton->click();
        click(view(), QPoint(20, 20));
        QCOMPARE(ui->map(), Raster(kInitialWidth, kInitialHeight));
        QCOMPARE(polyline().segmentCount(), 0);
    }

    void eraserOverASegmentLeavesTheDesignation()
    {
        drag(view(), QPoint(10, 30), QPoint(60, 30));
        mapWindow().eraserToolButton->click();
        QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, QPoint(21, 31));
        QTest::mouseMove(view(), QPoint(31, 31));
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, QPoint(41, 31));
        // A press paints nothing; the move and the release each erase a square.
        for (int x : {30, 31, 40, 41})
            QCOMPARE(ui->map().pixel(x, 30), kWhite);
        // x 20 and 21 lie under the press and x 25 lies between the two erased squares. All three
        // stay lime, so nothing joins the squares into a stroke.
        for (int x : {20, 21, 25})
            QCOMPARE(ui->map().pixel(x, 30), kLime);
        // Erasing ink leaves the segment in the polyline, and the point tool draws again once it
        // is selected.
        QCOMPARE(polyline().segmentCount(), 1);
        mapWindow().pointToolButton->click();
        drag(view(), QPoint(10, 50), QPoint(20, 50));
        QCOMPARE(ui->map().pixel(15, 50), kLime);
    }

    // Clearing scans the whole raster, not just the view, and whitens pure greens whose green is
    // above 100. (0, 101, 0) goes white while (0, 100, 0) and black stay.
    void clearingWhitensLightGreensAnywhere()
    {
        ui->map().resize(900, 500);
        ui->map().setPixel(1, 1, kLime);
        ui->map().setPixel(2, 1, rgb(0, 101, 0));
        ui->map().setPixel(3, 1, kBlack);
        ui->map().setPixel(4, 1, rgb(0, 100, 0));
        ui->map().setPixel(800, 450, kLime); // beyond the view
        drag(view(), QPoint(10, 10), QPoint(40, 10));
        mapWindow().clearPointsButton->click();
        QCOMPARE(ui->map().pixel(1, 1), kWhite);
        QCOMPARE(ui->map().pixel(2, 1), kWhite);
        QCOMPARE(ui->map().pixel(3, 1), kBlack);
        QCOMPARE(ui->map().pixel(4, 1), rgb(0, 100, 0));
        QCOMPARE(ui->map().pixel(800, 450), kWhite);
        QCOMPARE(ui->map().pixel(20, 10), kWhite);
        // Clearing also empties the polyline.
        QCOMPARE(polyline().segmentCount(), 0);
        // Every hourglass shown during clearing is hidden again, leaving the depth at 0.
        QCOMPARE(ui->seams.hourglassDepth, 0);
        QVERIFY(ui->seams.hourglassShown > 0);
    }

    // Exit writes the settings in force under [Options], here dpi 0.5 with the unchanged defaults,
    // then hides both windows.
    void exitWritesTheSettingsAndEndsTheRun()
    {
        ui->windows.workspace.session.document().settings.dpi = 0.5;
        mapWindow().exitAction->trigger();
        QFile file(ui->config.settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("[Options]")));
        QVERIFY(text.contains(QStringLiteral("dpi=0.5")));
        QVERIFY(text.contains(QStringLiteral("scale=25000")));
        QVERIFY(text.contains(QStringLiteral("itv=10")));
        QVERIFY(ui->windows.areaWindow->isHidden());
        QVERIFY(mapWindow().isHidden());
    }

    // Closing the map window by itself also writes the file and takes the area window with it.
    void closingTheMapWindowWritesTheSettings()
    {
        mapWindow().close();
        QVERIFY(QFile::exists(ui->config.settingsPath()));
        QVERIFY(ui->windows.areaWindow->isHidden());
    }

    // Closing only the area window emits closed once, but it writes no settings and leaves the map
    // window up.
    void closingTheAreaWindowWritesNothing()
    {
        QSignalSpy ended(ui->windows.areaWindow.get(), &AreaWindow::closed);
        ui->windows.areaWindow->close();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!QFile::exists(ui->config.settingsPath()));
        QVERIFY(mapWindow().isVisible());
    }

    void failedSettingsWriteKeepsTheRunGoing()
    {
        // A regular file where the configuration folder should be: nothing can be written.
        const QString blocked = ui->config.path(QStringLiteral("blocked"));
        writeBytes(blocked, QByteArray());
        qputenv("XDG_CONFIG_HOME", blocked.toUtf8());
        // The failed write reports one error, which takeErrors returns and clears. The close does
        // not go ahead: both windows stay visible.
        mapWindow().close();
        QCOMPARE(ui->seams.takeErrors(), QStringList{QStringLiteral("tarvelo.ini に書き込めません.")});
        QVERIFY(mapWindow().isVisible());
        QVERIFY(ui->windows.areaWindow->isVisible());
    }
};

// A settings file with values that are not numbers: each bad value shows its
// message at start-up and keeps its default for the run, the others count, the
// program comes up usable, and ending the run writes the values in force, other
// lines kept and each bad value's line as the user wrote it.
class BadSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // The columns are the file's bytes, the errors expected at start-up, the three values in
    // force, and the bytes expected after exit. A file with no itv line gets itv=10 appended when
    // written, while a line with a bad value and the comment line are written back unchanged.
    void eachBadValueKeepsItsDefault_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("itv");
        QTest::addColumn<QByteArray>("written");
        // %1 takes the bad text exactly as written in the file.
        const QString notANumber = QStringLiteral("'%1' は浮動小数点数ではありません.");
        QTest::newRow("dpi") << QByteArray("[Options]\ndpi=abc\nscale=50000\nitv=20\n; kept\n")
                             << QStringList{notANumber.arg("abc")} << 120.0 << 50000.0 << 20.0
                             << QByteArray("[Options]\ndpi=abc\nscale=50000\nitv=20\n; kept\n");
        QTest::newRow("scale") << QByteArray("[Options]\ndpi=300\nscale=abc\n")
                               << QStringList{notANumber.arg("abc")} << 300.0 << 25000.0 << 10.0
                               << QByteArray("[Options]\ndpi=300\nscale=abc\nitv=10\n");
        QTest::newRow("itv") << QByteArray("[Options]\ndpi=300\nscale=50000\nitv=ten\n")
                             << QStringList{notANumber.arg("ten")} << 300.0 << 50000.0 << 10.0
                             << QByteArray("[Options]\ndpi=300\nscale=50000\nitv=ten\n");
        QTest::newRow("dpi and scale") << QByteArray("[Options]\ndpi=x\nscale=y\nitv=5\n")
                                       << QStringList{notANumber.arg("x"), notANumber.arg("y")} << 120.0 << 25000.0
                                       << 5.0 << QByteArray("[Options]\ndpi=x\nscale=y\nitv=5\n");
    }

    void eachBadValueKeepsItsDefault()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, errors);
        QFETCH(double, dpi);
        QFETCH(double, scale);
        QFETCH(double, itv);
        QFETCH(QByteArray, written);
        // The config, the file and the seams come before Windows, whose construction reads the
        // settings. The errors are therefore taken right after it, before any action.
        TemporaryConfig config;
        writeBytes(config.settingsPath(), file);
        RecordingSeams seams;
        Windows windows;
        QCOMPARE(seams.takeErrors(), errors);
        const MeasurementSettings& settings = windows.workspace.session.document().settings;
        QCOMPARE(settings.dpi, dpi);
        QCOMPARE(settings.scale, scale);
        QCOMPARE(settings.itv, itv);
        QCOMPARE(windows.workspace.session.document().map, Raster(kInitialWidth, kInitialHeight));
        QCOMPARE(windows.mapWindow->toolMode(), MapTool::Points);
        QCOMPARE(windows.mapWindow->mapPen().colour, kLime);

        // Exiting must add no errors, and the file is compared byte for byte.
        windows.mapWindow->exitAction->trigger();
        QVERIFY(seams.errors.isEmpty());
        QCOMPARE(fileBytes(config.settingsPath()), written);
    }
};

// Runs both test objects under one QApplication. Each lives in its own block, so it is destroyed
// before the next starts. OR-ing the results makes the status nonzero when either object has
// failures.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        MapWindowTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        BadSettingsTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "test_map_window.moc"
