// What the workbench adds to the map window: the whole sheet in a zoomable view that
// follows the area window's, undo, the estimates that follow the ground, the scale's
// calibration, a status line and results marked when they no longer hold.

#include "windows/map_window.h"

#include "platform/ascii_number_text.h"
#include "platform/number_text.h"
#include "raster/ground_scale.h"
#include "raster/slope.h"
#include "windows/area_window.h"
#include "windows/command.h"
#include "windows/image_view.h"
#include "windows/memo_box.h"
#include "windows/result_freshness.h"
#include "windows/settings_dialog.h"
#include "windows/sheet_view.h"
#include "windows/view_actions.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <cmath>

namespace tarvelo {

namespace {
// How long the calibrated resolution stays in the status bar, in milliseconds.
constexpr int kStatusMessageMilliseconds = 8000;
constexpr int kLengthDecimals = 1;
// Turns a zoom factor into a percentage, so a zoom of 1.5 is shown as "150 %".
constexpr double kPercent = 100;
} // namespace

// Builds the workbench's parts on top of the map window's existing menus, actions and boxes. These
// are the sheet view, undo and redo, the two estimates, calibration, the view menu, the link to
// the area window's view, the status line and the freshness marks. Because it uses editMenu,
// cutAction, calculateMenu, settingsMenu, helpMenu, elevationBox, memo, areaBox and slopeBox, they
// must all exist before it runs.
void MapWindow::createWorkbench()
{
    sheetView = new SheetView(session_.document().map, QStringLiteral("地図"), client_);
    connectMouseHandlers(sheetView, this);
    // The sheet view hears about every map change and repaints the rectangle it is given.
    connect(&workspace_, &Workspace::mapChanged, sheetView, &SheetView::rasterChanged);

    // Every command here goes through connectCommand, which runs a member handler with no
    // arguments.
    auto make = [this](const QString& text, void (MapWindow::*handler)()) {
        auto* action = new QAction(text, this);
        connectCommand(action, &QAction::triggered, this, handler);
        return action;
    };
    undoAction = make(QStringLiteral("元に戻す"), &MapWindow::undo);
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = make(QStringLiteral("やり直し"), &MapWindow::redo);
    // Redo answers both Ctrl+Y and the platform's own redo key.
    setDistinctShortcuts(redoAction, {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(QKeySequence::Redo)});
    // Undo and redo go above Cut, with a separator between them and the clipboard commands.
    editMenu->insertAction(cutAction, undoAction);
    editMenu->insertAction(cutAction, redoAction);
    editMenu->insertSeparator(cutAction);

    lineCountAction = make(QStringLiteral("標高差（線の数）"), &MapWindow::estimateLineCount);
    netDifferenceAction = make(QStringLiteral("標高差（両端の差）"), &MapWindow::estimateNetDifference);
    calculateMenu->addAction(lineCountAction);
    calculateMenu->addAction(netDifferenceAction);
    calibrateAction = make(QStringLiteral("縮尺の較正"), &MapWindow::calibrateScale);
    settingsMenu->addAction(calibrateAction);

    viewActions = createViewActions(this, sheetView);
    viewMenu = new QMenu(QStringLiteral("表示"), this);
    for (QAction* action : {viewActions->zoomIn, viewActions->zoomOut, viewActions->fit, viewActions->actualSize})
        viewMenu->addAction(action);
    // The view menu is placed just before Help in the menu bar.
    menuBar()->insertMenu(helpMenu->menuAction(), viewMenu);

    // The two views show the same place at the same zoom, so the outline drawn in
    // the area window lies over the part of the map in view here.
    if (AreaWindow* area = workspace_.areaWindow; area && area->sheetView) {
        // The two views follow each other. SheetView::setView announces nothing, so a change in
        // one view does not bounce back from the other.
        connect(sheetView, &SheetView::viewChanged, area->sheetView, &SheetView::setView);
        connect(area->sheetView, &SheetView::viewChanged, sheetView, &SheetView::setView);
        connect(area->sheetView, &SheetView::pointerAt, this, &MapWindow::showPointer);
        // The area view takes on this view's zoom and scroll at once, so the two start in step.
        area->sheetView->setView(sheetView->zoom(), sheetView->scroll());
    }

    // Enter in the elevation box recalculates, run as a command.
    connect(elevationBox, &QLineEdit::returnPressed, this, [this] { runCommand(this, [this] { recalculate(); }); });
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (workspace_.settingsDialog)
        connect(workspace_.settingsDialog, &SettingsDialog::settingsAccepted, &workspace_, &Workspace::settingsChanged);

    createStatusLine();
    freshness_ = std::make_unique<ResultFreshness>(areaBox, slopeBox);
    // Any change of the map, the area, the settings or the elevation text re-judges both result
    // boxes.
    connect(&workspace_, &Workspace::mapChanged, this, &MapWindow::refreshResultMarks);
    connect(&workspace_, &Workspace::areaChanged, this, &MapWindow::refreshResultMarks);
    connect(&workspace_, &Workspace::settingsChanged, this, &MapWindow::refreshResultMarks);
    connect(elevationBox, &QLineEdit::textChanged, this, &MapWindow::refreshResultMarks);
}

void MapWindow::createStatusLine()
{
    positionLabel = new QLabel(this);
    zoomLabel = new QLabel(this);
    segmentsLabel = new QLabel(this);
    lengthLabel = new QLabel(this);
    positionLabel->setAccessibleName(QStringLiteral("位置"));
    zoomLabel->setAccessibleName(QStringLiteral("表示倍率"));
    segmentsLabel->setAccessibleName(QStringLiteral("区間"));
    lengthLabel->setAccessibleName(QStringLiteral("折れ線の長さ"));
    for (QLabel* label : {positionLabel, zoomLabel, segmentsLabel, lengthLabel})
        statusBar()->addPermanentWidget(label);
    connect(sheetView, &SheetView::pointerAt, this, &MapWindow::showPointer);
    // Only the zoom of an announced view is shown; the scroll is ignored.
    connect(sheetView, &SheetView::viewChanged, this, [this](double zoom, QPoint) { showZoom(zoom); });
    connect(&workspace_, &Workspace::mapChanged, this, &MapWindow::showPolylineStatus);
    connect(&workspace_, &Workspace::settingsChanged, this, &MapWindow::showPolylineStatus);
    // Fills the labels once, before any signal has arrived.
    showZoom(sheetView->zoom());
    showPolylineStatus();
}

void MapWindow::showPointer(Point at)
{
    positionLabel->setText(QStringLiteral("x %1, y %2").arg(at.x).arg(at.y));
}

void MapWindow::showZoom(double zoom)
{
    // The percentage is rounded: a zoom of 1/3 is shown as "33 %".
    zoomLabel->setText(QStringLiteral("%1 %").arg(std::lround(zoom * kPercent)));
}

void MapWindow::showPolylineStatus()
{
    const Document& document = session_.document();
    segmentsLabel->setText(QStringLiteral("区間 %1/%2").arg(document.polyline.segmentCount()).arg(Polyline::kMaxSegments));
    // Metres per pixel grow with the map's scale and shrink with the dpi. Doubling the scale
    // doubles the shown length, and doubling the dpi halves it.
    const double metresPerPixel = (static_cast<double>(kMetresPerInchAtReference) / document.settings.dpi)
                                * (document.settings.scale / static_cast<double>(kReferenceScale));
    const double metres = polylineLength(document.polyline) * metresPerPixel;
    // A dpi of zero makes the factor infinite, or NaN for an empty polyline, so the label shows a
    // dash instead of a number.
    lengthLabel->setText(std::isfinite(metres)
                             ? QStringLiteral("長さ %1 m").arg(QString::number(metres, 'f', kLengthDecimals))
                             : QStringLiteral("長さ ― m"));
}

std::string MapWindow::elevationTyped() const
{
    const std::string typed = elevationBox->text().toStdString();
    // Only the workbench passes the typed text through asciiNumberText; other modes keep the text
    // exactly as typed.
    return isWorkbench(mode_) ? asciiNumberText(typed) : typed;
}

ResultInputs MapWindow::resultInputs() const
{
    const Document& document = session_.document();
    // A snapshot of everything the results depend on; the freshness marks compare against it
    // later.
    return {document.polyline, document.areaRevision, elevationTyped(), document.settings};
}

void MapWindow::refreshResultMarks()
{
    // freshness_ is made only in createWorkbench, so in other modes these three methods do
    // nothing.
    if (freshness_)
        freshness_->refresh(resultInputs());
}

void MapWindow::noteAreaResult()
{
    if (freshness_)
        freshness_->areaShown(resultInputs());
}

void MapWindow::noteSlopeResult()
{
    if (freshness_)
        freshness_->slopeShown(resultInputs());
}

void MapWindow::estimateLineCount()
{
    estimate(ElevationEstimator::Lines);
}

void MapWindow::estimateNetDifference()
{
    estimate(ElevationEstimator::Net);
}

void MapWindow::undo()
{
    workspace_.undo();
}

void MapWindow::redo()
{
    workspace_.redo();
}

void MapWindow::calibrateScale()
{
    // The earlier tool is kept only when the current tool is not already Measure, so a second
    // calibration request does not overwrite it with Measure.
    if (toolMode() != MapTool::Measure)
        toolBeforeCalibration_ = toolMode();
    selectTool(MapTool::Measure);
    statusBar()->showMessage(QStringLiteral("縮尺の較正: 長さの分かっている線（縮尺記号や方眼）に沿ってドラッグしてください"));
}

void MapWindow::calibrateFrom(double pixels)
{
    // The earlier tool comes back before the dialog opens, whether or not the dialog is then
    // cancelled.
    selectTool(toolBeforeCalibration_);
    statusBar()->clearMessage();
    MeasurementSettings& settings = session_.document().settings;
    const std::optional<double> dpi = uiSeams().askCalibratedDpi(this, pixels, settings.scale);
    // On cancel the settings stay as they were and no settingsChanged is sent.
    if (!dpi)
        return;
    settings.dpi = *dpi;
    // This refreshes the polyline's length and dims any result worked out at the old dpi.
    emit workspace_.settingsChanged();
    statusBar()->showMessage(
        QStringLiteral("スキャナの解像度を %1 dpi にしました").arg(QString::fromStdString(formatGeneral(*dpi))),
        kStatusMessageMilliseconds);
}

} // namespace tarvelo
