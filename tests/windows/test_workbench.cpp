// The workbench as a user meets it: the whole sheet at any zoom with the pointer
// landing on the pixels shown, the two views following each other, undo, the
// calibration, results marked when they no longer hold, and the habits of a modern
// tool.

#include "file_helpers.h"
#include "window_fixture.h"

#include "image/bmp_file.h"
#include "platform/messages.h"
#include "raster/draw.h"
#include "raster/line_walk.h"
#include "windows/calibration_dialog.h"
#include "windows/help_page.h"
#include "windows/memo_box.h"
#include "windows/sheet_view.h"
#include "windows/view_actions.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <cmath>

using namespace tarvelo;
using namespace tarvelo::test;

namespace {

// Exercises the workbench's map and area windows through Qt Test, with file dialogs, the
// calibration answer, the browser launch and beeps answered or counted through the fixture's
// seams. Most slots open a generated 3000 × 2000 sheet, place the map view with showAt and then
// drive the pointer with dragAlong. That helper turns raster pixels into viewport positions with
// positionOf, so every assertion is written in raster coordinates whatever the zoom. Because the
// two views follow each other, a position worked out on one view is also used on the other.
constexpr int kSheetWidth = 3000;
constexpr int kSheetHeight = 2000;

// A scan of ordinary size: brown lines every 100 pixels and a red outline, both
// far outside the top-left 633 × 393.
Raster sheet()
{
    // Brown columns two pixels wide run the full height at x = 1000, 1100 … 2900, so the sheet's
    // right half has ink in every column band.
    Raster scan(kSheetWidth, kSheetHeight);
    for (int x = 1000; x < kSheetWidth; x += 100)
        fillRect(scan, x, 0, x + 2, kSheetHeight, rgb(70, 50, 40));
    // Each pass adds one more row or column inward on all four edges. The result is a
    // three-pixel-thick red outline around x 1500–2100, y 1200–1700. The side strips end at 1701
    // so they reach the bottom edge's outer row at 1700.
    for (int t = 0; t < 3; ++t) {
        fillRect(scan, 1500, 1200 + t, 2100, 1201 + t, rgb(230, 20, 20));
        fillRect(scan, 1500, 1700 - t, 2100, 1701 - t, rgb(230, 20, 20));
        fillRect(scan, 1500 + t, 1200, 1501 + t, 1701, rgb(230, 20, 20));
        fillRect(scan, 2100 - t, 1200, 2101 - t, 1701, rgb(230, 20, 20));
    }
    return scan;
}

} // namespace

class WorkbenchTest : public WindowTest {
    Q_OBJECT

public:
    // Starts the fixture with the workbench's map and area windows rather than another start mode.
    WorkbenchTest() : WindowTest(StartMode::Workbench) {}

private:
    SheetView& mapView() { return *mapWindow().sheetView; }
    SheetView& areaView() { return *areaWindow().sheetView; }
    // Read straight from the session's current document, so it reflects every segment a drag has
    // added so far.
    const Polyline& polyline() { return ui->windows.workspace.session.document().polyline; }

    // Writes the sheet as a bitmap into the fixture's config folder and queues its path as the
    // open dialog's answer. Triggering Open then loads it as if the user had picked it, and the
    // path is returned for callers that need it.
    QString openSheet()
    {
        const QString path = ui->config.path(QStringLiteral("sheet.bmp"));
        writeBmpFile(sheet(), path.toStdString());
        ui->seams.openAnswers << path;
        mapWindow().openAction->trigger();
        return path;
    }

    // Shows the raster at `zoom` with raster pixel `corner` near the viewport's top left.
    static void showAt(SheetView& view, double zoom, Point corner)
    {
        // The anchor is passed empty, so the later scroll values alone decide what is at the top
        // left. Scrolling to corner × zoom truncated puts that raster pixel within one screen
        // pixel of the viewport's corner.
        view.zoomAbout(zoom, {});
        view.horizontalScrollBar()->setValue(static_cast<int>(corner.x * zoom));
        view.verticalScrollBar()->setValue(static_cast<int>(corner.y * zoom));
    }

    // The viewport position whose pixel shows raster pixel `at`: the first screen
    // pixel whose centre lies on it.
    static QPoint positionOf(const SheetView& view, Point at)
    {
        const double zoom = view.zoom();
        const QPoint scroll = view.scroll();
        const auto along = [&](int pixel, int offset) {
            // Screen pixel p has its centre at raster (p + 0.5 + offset) / zoom, so the first p
            // whose centre reaches `pixel` is ceil(pixel × zoom − offset − 0.5). At 25 % with
            // scroll 397 (from corner 1590), pixel 1602 gives ceil(400.5 − 397 − 0.5) = 3, whose
            // centre maps back to (3.5 + 397) / 0.25 = 1602. At 400 % with scroll 6360 it gives
            // 48, whose centre maps to 1602.125.
            return static_cast<int>(std::ceil(pixel * zoom - offset - 0.5));
        };
        return {along(at.x, scroll.x()), along(at.y, scroll.y())};
    }

    // Presses at the first point, moves through the rest and releases at the last. The tool sees
    // only these positions, with nothing in between, so a two-point path is a single jump.
    void dragAlong(SheetView& view, const QList<Point>& path)
    {
        QWidget* port = view.viewport();
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, positionOf(view, path.first()));
        for (qsizetype i = 1; i < path.size(); ++i)
            QTest::mouseMove(port, positionOf(view, path[i]));
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, positionOf(view, path.last()));
    }

private slots:
    void theWholeSheetIsPreparedAndShown()
    {
        openSheet();
        // Raster (2000, 1999) is on a brown column's bottom row and (1800, 1201) is on the
        // outline's top edge. Black there shows both prepared rasters cover the whole sheet, not
        // just the window's first screenful.
        QCOMPARE(ui->map().pixel(2000, 1999), kBlack);
        QCOMPARE(ui->area().pixel(1800, 1201), kBlack);
        // A 3000 × 2000 sheet is larger than the window, so fitting it needs a zoom below 100 %.
        QVERIFY(mapView().zoom() < 1.0);
        QCOMPARE(mapView().zoom(), mapView().fitZoom());
        QCOMPARE(areaView().zoom(), mapView().zoom());
    }

    // The same path over the same pixels gives the tools the same raster points at
    // every zoom: vertices of the polyline, squares of the pen.
    void pointerLandsOnThePixelShown_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("25 %") << 0.25;
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("400 %") << 4.0;
    }

    void pointerLandsOnThePixelShown()
    {
        QFETCH(double, zoom);
        openSheet();
        // Pixels a pointer can reach at 25 %, where one screen pixel spans four.
        const QList<Point> path = {{1602, 1302}, {1702, 1306}, {1742, 1402}};
        showAt(mapView(), zoom, {1590, 1290});
        // The second drag starts where the first ended, so the polyline gains two joined segments
        // whose three vertices must equal the path exactly at every zoom.
        dragAlong(mapView(), {path[0], path[1]});
        dragAlong(mapView(), {path[1], path[2]});
        QCOMPARE(polyline().segmentCount(), 2);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(polyline().vertex(i), path[i]);

        mapWindow().penToolButton->click();
        QTest::mouseClick(mapView().viewport(), Qt::LeftButton, Qt::NoModifier, positionOf(mapView(), {1650, 1350}));
        // These three checks pin down the pen square: it covers the clicked pixel and the one up
        // and to the left, but not the one to the right.
        QCOMPARE(ui->map().pixel(1650, 1350), kBlack);
        QCOMPARE(ui->map().pixel(1649, 1349), kBlack);
        QCOMPARE(ui->map().pixel(1651, 1350), kWhite);
    }

    // A drag much faster than the pixels it passes, at 25 %: the stroke is whole.
    void aFastStrokeLeavesNoGaps()
    {
        openSheet();
        showAt(mapView(), 0.25, {0, 0});
        mapWindow().penToolButton->click();
        // With only a press, one move and a release, the pen gets no points between (202, 202) and
        // (602, 402). The whole stroke must come from joining the two positions.
        dragAlong(mapView(), {{202, 202}, {602, 402}});
        int gaps = 0;
        // Walks the same raster line the stroke should follow and counts every pixel on it that is
        // not black. Returning true keeps the walk going to the end.
        walkLine({202, 202}, {602, 402}, [&](int x, int y, long long) {
            gaps += ui->map().pixel(x, y) != kBlack;
            return true;
        });
        QCOMPARE(gaps, 0);
    }

    void scrollingOrZoomingOneViewMovesTheOther()
    {
        openSheet();
        mapView().zoomAbout(2.0, {});
        QCOMPARE(areaView().zoom(), 2.0);
        // At 200 % the sheet spans 6000 × 4000 screen pixels, so these scroll values lie inside
        // the range. The area view must take the same values.
        mapView().horizontalScrollBar()->setValue(2500);
        mapView().verticalScrollBar()->setValue(1800);
        QCOMPARE(areaView().scroll(), QPoint(2500, 1800));
        // Scrolling works in the other direction too, and moving only the vertical bar leaves the
        // horizontal position shared as it was.
        areaView().verticalScrollBar()->setValue(900);
        QCOMPARE(mapView().scroll(), QPoint(2500, 900));
        areaWindow().viewActions->zoomIn->trigger();
        QCOMPARE(mapView().zoom(), areaView().zoom());
        QVERIFY(mapView().zoom() > 2.0);
        mapWindow().viewActions->fit->trigger();
        QCOMPARE(areaView().zoom(), mapView().fitZoom());
    }

    // A key that two shortcuts claim is ambiguous to Qt and does nothing: the
    // platform's own zoom keys are Ctrl++ and Ctrl+- too.
    void zoomKeysWorkInBothWindows()
    {
        openSheet();
        const QList<std::pair<QWidget*, SheetView*>> windows = {{&mapWindow(), &mapView()},
                                                                {&areaWindow(), &areaView()}};
        for (const auto& [window, view] : windows) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            // Ctrl+1 sets 100 %. The views zoom together, so the map view's zoom is the one
            // checked even when the area window has the keys.
            QTest::keyClick(window, Qt::Key_1, Qt::ControlModifier);
            QCOMPARE(mapView().zoom(), 1.0);
            QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
            QVERIFY(mapView().zoom() < 1.0);
            // Back to 100 % first, so the zoom-in step is measured from a known value and not from
            // the zoomed-out one.
            QTest::keyClick(window, Qt::Key_1, Qt::ControlModifier);
            QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
            QVERIFY(mapView().zoom() > 1.0);
            // Ctrl+0 fits the sheet, checked against the fit zoom of the window's own view.
            QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
            QCOMPARE(view->zoom(), view->fitZoom());
        }
    }

    void ctrlZAndCtrlYTakeBackChangesInEitherWindow()
    {
        openSheet();
        const Raster openedMap = ui->map();
        const Raster openedArea = ui->area();
        showAt(mapView(), 1.0, {1590, 1290});
        mapWindow().penToolButton->click();
        // Both rasters are copied before any edit, so undo is compared against the exact opened
        // content. The pen drag's result is copied too for the redo check.
        dragAlong(mapView(), {{1602, 1302}, {1702, 1306}});
        const Raster drawn = ui->map();
        // The map view was placed, and the area view follows it, so positionOf on the area view
        // finds raster (1800, 1400) inside the red outline.
        QTest::mouseClick(areaView().viewport(), Qt::LeftButton, Qt::NoModifier, positionOf(areaView(), {1800, 1400}));
        QCOMPARE(ui->area().pixel(1800, 1400), kBlack);

        // Each window undoes its own raster: the area window's undo clears only the click, then
        // the map window's undo clears only the pen stroke.
        areaWindow().undoChangeAction->trigger();
        QCOMPARE(ui->area(), openedArea);
        mapWindow().undoAction->trigger();
        QCOMPARE(ui->map(), openedMap);
        mapWindow().redoAction->trigger();
        QCOMPARE(ui->map(), drawn);
        // The undo action uses the platform's standard Undo key sequence rather than a fixed key.
        QCOMPARE(mapWindow().undoAction->shortcut(), QKeySequence(QKeySequence::Undo));
    }

    // A drag along a known distance proposes the dpi; OK stores it and the tool in
    // use before comes back. Nothing is drawn and no segment is added.
    void calibrationStoresTheProposedResolution()
    {
        openSheet();
        const Raster before = ui->map();
        showAt(mapView(), 1.0, {1590, 1290});
        ui->seams.calibrationAnswer = 600.0;
        mapWindow().calibrateAction->trigger();
        // The drag spans 300 pixels across and 400 down, a 3-4-5 triangle, so the length handed to
        // the calibration dialog is exactly 500 pixels.
        dragAlong(mapView(), {{1602, 1302}, {1902, 1702}});
        QCOMPARE(ui->seams.calibratedPixels, QList<double>{500.0});
        QCOMPARE(ui->windows.workspace.session.document().settings.dpi, 600.0);
        QCOMPARE(ui->map(), before);
        QCOMPARE(polyline().segmentCount(), 0);
        // The points tool was in use before calibrating, so it is the one that must come back
        // checked.
        QCOMPARE(mapWindow().toolMode(), MapTool::Points);
        QVERIFY(mapWindow().pointToolButton->isChecked());

        ui->seams.calibrationAnswer.reset(); // cancelled: the setting stays
        mapWindow().calibrateAction->trigger();
        // With no answer the dialog counts as cancelled, and the earlier 600 dpi must survive the
        // second drag.
        dragAlong(mapView(), {{1602, 1302}, {1702, 1302}});
        QCOMPARE(ui->windows.workspace.session.document().settings.dpi, 600.0);
    }

    void calibrationDialogProposesTheResolution_data()
    {
        QTest::addColumn<QString>("metres");
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<bool>("accepted");
        // 500 pixels of a 1 : 25000 map that are 500 m: 635 dpi.
        QTest::newRow("metres") << "500" << "635.0 dpi" << true;
        // Full-width digits, as an input method types them, must parse like ASCII ones.
        QTest::newRow("full-width") << "１０００" << "317.5 dpi" << true;
        // Text that is no number, zero and a negative length all show the same prompt in place of
        // a proposal and leave proposedDpi empty.
        QTest::newRow("no number") << "abc" << "（長さを入力してください）" << false;
        QTest::newRow("zero") << "0" << "（長さを入力してください）" << false;
        QTest::newRow("negative") << "-5" << "（長さを入力してください）" << false;
    }

    void calibrationDialogProposesTheResolution()
    {
        QFETCH(QString, metres);
        QFETCH(QString, proposal);
        QFETCH(bool, accepted);
        // The dialog is built alone, without opening a sheet, with a 500-pixel measured length and
        // the 25000 scale.
        CalibrationDialog dialog(500, 25000);
        dialog.metresBox->setText(metres);
        QCOMPARE(dialog.proposalLabel->text(), proposal);
        QCOMPARE(dialog.proposedDpi().has_value(), accepted);
    }

    // The results are dimmed with a reason once what they were worked out from
    // changes, and fresh again after 再計算.
    void resultsAreMarkedWhenTheirInputsChange()
    {
        openSheet();
        // An elevation is set before the first recalculation, so both results are fresh and have
        // empty tooltips to start from.
        mapWindow().elevationBox->setText(QStringLiteral("20"));
        showAt(mapView(), 1.0, {1590, 1290});
        dragAlong(mapView(), {{1602, 1302}, {1702, 1306}});
        mapWindow().recalculateButton->click();
        QVERIFY(mapWindow().areaBox->toolTip().isEmpty());
        QVERIFY(mapWindow().slopeBox->toolTip().isEmpty());

        // A new elevation marks only the slope result, which depends on it. The area result stays
        // fresh until the area raster changes.
        mapWindow().elevationBox->setText(QStringLiteral("30"));
        QVERIFY(mapWindow().slopeBox->toolTip().contains(QStringLiteral("標高差")));
        QVERIFY(mapWindow().areaBox->toolTip().isEmpty());
        QTest::mouseClick(areaView().viewport(), Qt::LeftButton, Qt::NoModifier, positionOf(areaView(), {1800, 1400}));
        QVERIFY(mapWindow().areaBox->toolTip().contains(QStringLiteral("範囲")));
        // Adding a segment changes the polyline the slope was worked out from, so the slope's
        // tooltip now names that cause.
        dragAlong(mapView(), {{1702, 1306}, {1742, 1402}});
        QVERIFY(mapWindow().slopeBox->toolTip().contains(QStringLiteral("折れ線")));

        mapWindow().recalculateButton->click();
        QVERIFY(mapWindow().areaBox->toolTip().isEmpty());
        QVERIFY(mapWindow().slopeBox->toolTip().isEmpty());
        // The setting is changed directly on the document, which does not notify anyone, so the
        // workspace's signal is emitted by hand. Every result then names the settings as its
        // cause.
        ui->windows.workspace.session.document().settings.scale = 50000;
        emit ui->windows.workspace.settingsChanged();
        QVERIFY(mapWindow().areaBox->toolTip().contains(QStringLiteral("設定")));
        QVERIFY(mapWindow().slopeBox->toolTip().contains(QStringLiteral("設定")));
    }

    // Typed through an input method, full-width; Enter runs 再計算.
    void fullWidthElevationAndEnterRecalculate()
    {
        openSheet();
        showAt(mapView(), 1.0, {1590, 1290});
        dragAlong(mapView(), {{1602, 1302}, {1902, 1702}}); // 500 pixels
        // The full-width elevation 264.58 m is a tenth of the segment's 2645.8 m, so the rise is
        // atan(0.1) = 5.71°.
        mapWindow().elevationBox->setText(QStringLiteral("２６４．５８"));
        // Return in the elevation box alone must trigger the recalculation. No button is clicked
        // in this test.
        QTest::keyClick(mapWindow().elevationBox, Qt::Key_Return);
        // 500 pixels of 635/120 m are 2645.8 m; a tenth of that rises by 5.71°.
        QCOMPARE(mapWindow().slopeBox->text(), QStringLiteral("5.71"));
        QVERIFY(!mapWindow().areaBox->text().isEmpty());
    }

    void aRecordStaysOneLineInTheMemo()
    {
        // No sheet is needed: recording copies the area and slope boxes' text into the memo,
        // joined by one space.
        mapWindow().areaBox->setText(QStringLiteral("1234.5678"));
        mapWindow().slopeBox->setText(QStringLiteral("-12.34"));
        mapWindow().recordButton->click();
        // Recording twice appends a second identical line. It does not merge with or replace the
        // first.
        mapWindow().recordButton->click();
        QCOMPARE(mapWindow().memo->lines(), QStringList(2, QStringLiteral("1234.5678 -12.34")));
    }

    void openOffersEveryPictureFirst()
    {
        // Only the filter list handed to the open dialog is checked; no file answer is queued.
        mapWindow().openAction->trigger();
        QVERIFY(ui->seams.openFilters.first().startsWith(QStringLiteral("画像ファイル (*.bmp *.png")));
    }

    void saveWritesTheFormatTheNameSays()
    {
        openSheet();
        ui->seams.saveAnswers << ui->config.path(QStringLiteral("out.png"));
        mapWindow().saveAsAction->trigger();
        // The files are told apart by their leading signature bytes, PNG's \x89PNG and bitmap's
        // BM, not by their names.
        QVERIFY(fileBytes(ui->config.path(QStringLiteral("out.png"))).startsWith("\x89PNG"));
        // A name with no extension is saved as a bitmap, with .bmp appended to the path.
        ui->seams.saveAnswers << ui->config.path(QStringLiteral("out"));
        mapWindow().saveAsAction->trigger();
        QVERIFY(fileBytes(ui->config.path(QStringLiteral("out.bmp"))).startsWith("BM"));
        ui->seams.saveAnswers << ui->config.path(QStringLiteral("out.jpg"));
        mapWindow().saveAsAction->trigger();
        // An extension no writer handles reports the shared message with a closing full stop, and
        // no file is left behind.
        QCOMPARE(ui->seams.takeErrors(), QStringList{QString::fromStdString(messages::unknownExtension("jpg")) + "."});
        QVERIFY(!QFile::exists(ui->config.path(QStringLiteral("out.jpg"))));
    }

    void usageWithoutABrowserTellsWhereThePageIs()
    {
        // The seam makes opening the help page in a browser fail, so the single error must give
        // the page's path under the application folder.
        ui->seams.launchSucceeds = false;
        mapWindow().usageAction->trigger();
        const QStringList errors = ui->seams.takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().contains(QStringLiteral("ブラウザを起動できませんでした")));
        QVERIFY(errors.first().contains(helpPagePath(QCoreApplication::applicationDirPath())));
    }

    // The resolution the map's file records is offered, never taken by itself.
    void settingsOfferTheFilesResolution()
    {
        openSheet();
        // The written bitmap records 3937 pixels per metre.
        mapWindow().editSettingsAction->trigger();
        SettingsDialog& dialog = *ui->windows.settingsDialog;
        QVERIFY(dialog.recordedDpiButton->isVisible());
        QCOMPARE(dialog.recordedDpiButton->text(), QStringLiteral("ファイル: 100 dpi"));
        // Opening the dialog leaves the document's current 120 dpi in the box. Only the button
        // copies the file's value in.
        QCOMPARE(dialog.dpiBox->text(), QStringLiteral("120"));
        dialog.recordedDpiButton->click();
        QCOMPARE(dialog.dpiBox->text(), QStringLiteral("100"));
        // The scale box also accepts full-width digits, and OK stores both fields.
        dialog.scaleBox->setText(QStringLiteral("５００００"));
        dialog.okButton->click();
        QCOMPARE(ui->windows.workspace.session.document().settings.dpi, 100.0);
        QCOMPARE(ui->windows.workspace.session.document().settings.scale, 50000.0);
    }

    void statusLineTellsPositionZoomSegmentsAndLength()
    {
        openSheet();
        showAt(mapView(), 1.0, {1590, 1290});
        // A move with no button held, as the pointer passes over the view.
        const QPointF over = positionOf(mapView(), {1650, 1350});
        QMouseEvent hover(QEvent::MouseMove, over, mapView().viewport()->mapToGlobal(over), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(mapView().viewport(), &hover);
        QCOMPARE(mapWindow().positionLabel->text(), QStringLiteral("x 1650, y 1350"));
        QCOMPARE(mapWindow().zoomLabel->text(), QStringLiteral("100 %"));
        dragAlong(mapView(), {{1602, 1302}, {1902, 1702}}); // 500 pixels of 635/120 m
        // The label counts against Polyline::kMaxSegments, which the expected text shows as 10.
        QCOMPARE(mapWindow().segmentsLabel->text(), QStringLiteral("区間 1/10"));
        QCOMPARE(mapWindow().lengthLabel->text(), QStringLiteral("長さ 2645.8 m"));
        // Each drag is a short vertical move from (1902, 1702) and adds one segment, so with the
        // first one the polyline reaches the limit.
        for (int i = 1; i < Polyline::kMaxSegments; ++i)
            dragAlong(mapView(), {{1902, 1702}, {1902, 1702 - i}});
        QCOMPARE(mapWindow().segmentsLabel->text(), QStringLiteral("区間 10/10"));
        // A drag beyond the limit adds nothing: it beeps once and leaves a status message naming
        // the limit.
        dragAlong(mapView(), {{1602, 1302}, {1652, 1302}});
        QCOMPARE(ui->seams.beeps, 1);
        QVERIFY(mapWindow().statusBar()->currentMessage().contains(QStringLiteral("10 区間まで")));
    }
};

// Supplies main for the test class. The moc output is included after it because Q_OBJECT is
// declared in this source file.
QTEST_MAIN(WorkbenchTest)
#include "test_workbench.moc"
