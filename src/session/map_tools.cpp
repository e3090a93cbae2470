#include "session/map_tools.h"

#include "session/colours.h"

namespace tarvelo {

namespace {

Colour colourOf(MapTool tool)
{
    switch (tool) {
    case MapTool::Points:
        return kSegmentColour;
    case MapTool::Pen:
        return kMapPenColour;
    case MapTool::Eraser:
        return kEraserColour;
    }
    return kSegmentColour;
}

// The 2 × 2 square painted at `at`: its bottom-right pixel.
Rect squareAt(Point at)
{
    return spanOf({at.x - 1, at.y - 1}, at);
}

} // namespace

void MapTools::select(MapTool tool)
{
    tool_ = tool;
    pen_.colour = colourOf(tool);
}

Rect MapTools::drawGuideLine(Point a, Point b, Mix mix)
{
    pen_.mix = mix;
    if (tool_ != MapTool::Points)
        return {};
    drawLine(document_.map, a, b, pen_);
    return spanOf(a, b);
}

Rect MapTools::press(Point at)
{
    drawing_ = true;
    start_ = at;
    // The press replaces the vertex the previous release stored; once the polyline
    // is full there is no vertex left to replace.
    if (tool_ == MapTool::Points)
        document_.polyline.setNextStart(at);
    current_ = start_;
    return {};
}

Rect MapTools::move(Point at)
{
    if (!drawing_)
        return {};
    if (tool_ != MapTool::Points) {
        paintSquare(document_.map, at, pen_.colour);
        return squareAt(at);
    }
    // The guide line is drawn with NotXor: drawing it again where it lay restores
    // every pixel under it.
    const Rect removed = drawGuideLine(start_, current_, Mix::NotXor);
    current_ = at;
    return removed.united(drawGuideLine(start_, at, Mix::NotXor));
}

MapTools::Release MapTools::release(Point at)
{
    Release outcome;
    if (drawing_) {
        if (tool_ == MapTool::Points) {
            // Remove the guide line where the last move left it, which is the
            // release point whenever the pointer moved there first.
            outcome.changed = drawGuideLine(start_, current_, Mix::NotXor);
            outcome.segmentRefused = !addSegment(start_, at, outcome.changed);
        } else {
            paintSquare(document_.map, at, pen_.colour);
            outcome.changed = squareAt(at);
        }
        drawing_ = false;
    }
    pen_.mix = Mix::Copy;
    return outcome;
}

bool MapTools::addSegment(Point from, Point to, Rect& changed)
{
    Polyline& polyline = document_.polyline;
    if (polyline.isFull())
        return false;
    polyline.setNextStart(from);
    changed = changed.united(drawGuideLine(from, to, Mix::Mask));
    polyline.append(to);
    return true;
}

} // namespace tarvelo
