// The map window's drawing tools: the point designation with its guide line, the
// pen, the eraser, and the clearing of the designation.

#include "windows/map_window.h"

#include "windows/command.h"

#include <QAction>
#include <QStatusBar>

namespace tarvelo {

namespace {
// How long the notice about a refused segment stays in the status bar, in milliseconds.
constexpr int kRefusalMessageMilliseconds = 8000;
} // namespace

const Pen& MapWindow::mapPen() const
{
    return session_.mapTools().pen();
}

MapTool MapWindow::toolMode() const
{
    return session_.mapTools().tool();
}

// Checks at most one of the three tool actions, and none for Measure, before handing the choice to
// the map tools, so the toolbar and the active tool agree.
void MapWindow::selectTool(MapTool tool)
{
    pointToolAction->setChecked(tool == MapTool::Points);
    penToolAction->setChecked(tool == MapTool::Pen);
    eraserToolAction->setChecked(tool == MapTool::Eraser);
    session_.mapTools().select(tool);
}

void MapWindow::selectPointTool()
{
    selectTool(MapTool::Points);
}

void MapWindow::selectPenTool()
{
    selectTool(MapTool::Pen);
}

void MapWindow::selectEraserTool()
{
    selectTool(MapTool::Eraser);
}

void MapWindow::viewPressed(Point at)
{
    session_.mapTools().press(at);
}

void MapWindow::viewMoved(Point at)
{
    // An empty rectangle means the move changed nothing, so nothing is announced and no view
    // repaints.
    const Rect changed = session_.mapTools().move(at);
    if (!changed.isEmpty())
        emit workspace_.mapChanged(changed);
}

void MapWindow::viewReleased(Point at)
{
    const MapTools::Release release = session_.mapTools().release(at);
    // Unlike a move, a release always announces its rectangle, even an empty one.
    emit workspace_.mapChanged(release.changed);
    // A refused segment beeps in every mode, but only the workbench explains it in the status bar,
    // naming the segment limit.
    if (release.segmentRefused) {
        uiSeams().beep();
        if (isWorkbench(mode_))
            statusBar()->showMessage(
                QStringLiteral("折れ線は %1 区間までです。この区間は加えられません。").arg(Polyline::kMaxSegments),
                kRefusalMessageMilliseconds);
    }
    // A drag length is present only when a measuring drag ends, and it goes straight to the scale
    // calibration.
    if (release.measured)
        calibrateFrom(*release.measured);
}

void MapWindow::clearPoints()
{
    // The busy cursor stays up until the cleared area has been announced and the views have
    // repainted.
    BusyCursor busy;
    emit workspace_.mapChanged(session_.clearPoints());
}

} // namespace tarvelo
