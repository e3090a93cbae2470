// The map window's drawing tools: the point designation with its guide line, the
// pen, the eraser, and the clearing of the designation.

#include "windows/map_window.h"

#include "windows/command.h"

#include <QAction>

namespace tarvelo {

const Pen& MapWindow::mapPen() const
{
    return session_.mapTools().pen();
}

MapTool MapWindow::toolMode() const
{
    return session_.mapTools().tool();
}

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
    if (!session_.mapTools().move(at).isEmpty())
        emit workspace_.mapChanged();
}

void MapWindow::viewReleased(Point at)
{
    const MapTools::Release release = session_.mapTools().release(at);
    if (release.segmentRefused)
        uiSeams().beep();
    emit workspace_.mapChanged();
}

void MapWindow::clearPoints()
{
    BusyCursor busy;
    session_.clearPoints();
    emit workspace_.mapChanged();
}

} // namespace tarvelo
