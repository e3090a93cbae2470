// The map window's drawing tools: the point designation with its guide line, the
// pen, the eraser, and the clearing of the designation.

#include "windows/map_window.h"

#include "raster/clear.h"
#include "windows/command.h"
#include "windows/image_view.h"

#include <QAction>

namespace tarvelo {

namespace {
constexpr Colour kPointPenColour = kLime;
constexpr Colour kPenColour = kBlack;
constexpr Colour kEraserColour = kWhite;

Point toPoint(QPoint at)
{
    return {at.x(), at.y()};
}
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

void TForm1::drawGuideLine(QPoint a, QPoint b, Mix mode)
{
    pen_.mix = mode;
    if (FToolMode == tmPoints)
        drawLine(map_, toPoint(a), toPoint(b), pen_);
}

void TForm1::ImageMouseDown(QPoint at)
{
    DesignatedPolyline& polyline = session_.polyline;
    FDrawing = true;
    FStartPoint = toPoint(at);
    // The press replaces the vertex the previous release stored; once the polyline
    // is full there is no vertex left to replace.
    if (FToolMode == tmPoints && polyline.PointCount < DesignatedPolyline::kMaxSegments) {
        polyline.PointX[polyline.PointCount] = at.x();
        polyline.PointY[polyline.PointCount] = at.y();
    }
    FCurrentPoint = FStartPoint;
}

void TForm1::ImageMouseMove(QPoint at)
{
    if (!FDrawing)
        return;
    if (FToolMode == tmPoints) {
        const QPoint start(FStartPoint.x, FStartPoint.y);
        drawGuideLine(start, QPoint(FCurrentPoint.x, FCurrentPoint.y), Mix::NotXor);
        FCurrentPoint = toPoint(at);
        drawGuideLine(start, at, Mix::NotXor);
    } else {
        paintSquare(map_, toPoint(at), pen_.colour);
    }
    Image->update();
}

void TForm1::ImageMouseUp(QPoint at)
{
    if (FDrawing) {
        if (FToolMode == tmPoints) {
            DesignatedPolyline& polyline = session_.polyline;
            const QPoint start(FStartPoint.x, FStartPoint.y);
            // Remove the guide line where the last move left it, which is the
            // release point whenever the pointer moved there first.
            drawGuideLine(start, QPoint(FCurrentPoint.x, FCurrentPoint.y), Mix::NotXor);
            if (polyline.PointCount < DesignatedPolyline::kMaxSegments) {
                drawGuideLine(start, at, Mix::Mask);
                ++polyline.PointCount;
                polyline.PointX[polyline.PointCount] = at.x();
                polyline.PointY[polyline.PointCount] = at.y();
            } else {
                uiSeams().beep();
            }
        } else {
            paintSquare(map_, toPoint(at), pen_.colour);
        }
        FDrawing = false;
        Image->update();
    }
    pen_.mix = Mix::Copy;
}

void TForm1::ToolButton11Click()
{
    BusyCursor busy;
    struct ResetCount {
        DesignatedPolyline& polyline;
        ~ResetCount() { polyline.PointCount = 0; }
    } reset{session_.polyline};
    clearGuideLines(map_);
    Image->update();
}

} // namespace tarvelo
