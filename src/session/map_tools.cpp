#include "session/map_tools.h"

#include "session/colours.h"
#include "session/stroke.h"

#include <cmath>

namespace tarvelo {

namespace {

Colour colourOf(MapTool tool)
{
    switch (tool) {
    case MapTool::Points:
    case MapTool::Measure:
        return kSegmentColour;
    case MapTool::Pen:
        return kMapPenColour;
    case MapTool::Eraser:
        return kEraserColour;
    }
    return kSegmentColour;
}

} // namespace

void MapTools::select(MapTool tool)
{
    tool_ = tool;
    pen_.colour = colourOf(tool);
}

void MapTools::willChange(Rect rect)
{
    document_.willChange(Layer::Map);
    if (history_)
        history_->willChange(rect);
}

bool MapTools::drawsGuideLine() const
{
    return tool_ == MapTool::Points || tool_ == MapTool::Measure;
}

Rect MapTools::drawGuideLine(Point a, Point b, Mix mix)
{
    pen_.mix = mix;
    if (!drawsGuideLine())
        return {};
    const Rect span = spanOf(a, b);
    willChange(span);
    drawLine(document_.map, a, b, pen_);
    return span;
}

// A square of the pen or the eraser at the pointer, joined to the last one where
// strokes are joined.
Rect MapTools::paintAt(Point at)
{
    const Point from = joinedStrokes_ ? current_ : at;
    const Rect span = joinedSquaresSpan(from, at);
    willChange(span);
    if (joinedStrokes_)
        paintJoinedSquares(document_.map, from, at, pen_.colour);
    else
        paintSquare(document_.map, at, pen_.colour);
    current_ = at;
    return span;
}

Rect MapTools::press(Point at)
{
    drawing_ = true;
    start_ = at;
    if (history_)
        history_->begin(Layer::Map);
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
    if (!drawsGuideLine())
        return paintAt(at);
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
        if (drawsGuideLine()) {
            // Remove the guide line where the last move left it, which is the
            // release point whenever the pointer moved there first.
            outcome.changed = drawGuideLine(start_, current_, Mix::NotXor);
            if (tool_ == MapTool::Points)
                outcome.segmentRefused = !addSegment(start_, at, outcome.changed);
            else
                outcome.measured = std::hypot(static_cast<double>(at.x) - start_.x, static_cast<double>(at.y) - start_.y);
        } else {
            outcome.changed = paintAt(at);
        }
        drawing_ = false;
        if (history_)
            history_->commit();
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
