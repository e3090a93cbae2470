// The map window's drawing tools: the point designation with its guide line, the
// pen, the eraser, and the clearing of the designation.

#include "windows/map_window.h"

#include "raster/clear.h"
#include "windows/command.h"

#include <QAction>

namespace tarvelo {

namespace {
constexpr Colour kPointPenColour = kLime;
constexpr Colour kPenColour = kBlack;
constexpr Colour kEraserColour = kWhite;
} // namespace

void TForm1::selectTool(ToolMode mode, Colour penColour)
{
    pointToolAction->setChecked(mode == tmPoints);
    penToolAction->setChecked(mode == tmPen);
    eraserToolAction->setChecked(mode == tmEraser);
    FToolMode = mode;
    pen_.colour = penColour;
}

void TForm1::ToolButton1Click()
{
    selectTool(tmPoints, kPointPenColour);
}

void TForm1::ToolButton2Click()
{
    selectTool(tmPen, kPenColour);
}

void TForm1::ToolButton3Click()
{
    selectTool(tmEraser, kEraserColour);
}

void TForm1::drawGuideLine(Point a, Point b, Mix mode)
{
    pen_.mix = mode;
    if (FToolMode == tmPoints)
        drawLine(document_.map, a, b, pen_);
}

void TForm1::ImageMouseDown(Point at)
{
    Polyline& polyline = document_.polyline;
    FDrawing = true;
    FStartPoint = at;
    // The press replaces the vertex the previous release stored; once the polyline
    // is full there is no vertex left to replace.
    if (FToolMode == tmPoints)
        polyline.setNextStart(at);
    FCurrentPoint = FStartPoint;
}

void TForm1::ImageMouseMove(Point at)
{
    if (!FDrawing)
        return;
    if (FToolMode == tmPoints) {
        drawGuideLine(FStartPoint, FCurrentPoint, Mix::NotXor);
        FCurrentPoint = at;
        drawGuideLine(FStartPoint, at, Mix::NotXor);
    } else {
        paintSquare(document_.map, at, pen_.colour);
    }
    emit session_.mapChanged();
}

void TForm1::ImageMouseUp(Point at)
{
    if (FDrawing) {
        if (FToolMode == tmPoints) {
            Polyline& polyline = document_.polyline;
            // Remove the guide line where the last move left it, which is the
            // release point whenever the pointer moved there first.
            drawGuideLine(FStartPoint, FCurrentPoint, Mix::NotXor);
            if (!polyline.isFull()) {
                drawGuideLine(FStartPoint, at, Mix::Mask);
                polyline.append(at);
            } else {
                uiSeams().beep();
            }
        } else {
            paintSquare(document_.map, at, pen_.colour);
        }
        FDrawing = false;
        emit session_.mapChanged();
    }
    pen_.mix = Mix::Copy;
}

void TForm1::ToolButton11Click()
{
    BusyCursor busy;
    // The designation is cleared even when the pass fails part way: the lines it
    // was drawn with may already be gone.
    struct ResetCount {
        Polyline& polyline;
        ~ResetCount() { polyline.clear(); }
    } reset{document_.polyline};
    clearGuideLines(document_.map);
    emit session_.mapChanged();
}

} // namespace tarvelo
