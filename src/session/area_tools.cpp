#include "session/area_tools.h"

#include "raster/border_fill.h"
#include "raster/draw.h"
#include "session/colours.h"
#include "session/stroke.h"

namespace tarvelo {

void AreaTools::press(Point at)
{
    drawing_ = true;
    last_ = at;
    // The copy before the press's own changes; the one before goes first, so that
    // two copies are never held for this.
    pressSnapshot_.reset();
    pressSnapshot_ = std::make_shared<const Raster>(document_.area);
    if (history_)
        history_->beginFrom(Layer::Area, pressSnapshot_);
}

Rect AreaTools::paintAt(Point at)
{
    const Point from = joinedStrokes_ ? last_ : at;
    document_.willChange(Layer::Area);
    if (joinedStrokes_)
        paintJoinedSquares(document_.area, from, at, kRegionColour);
    else
        paintSquare(document_.area, at, kRegionColour);
    last_ = at;
    return joinedSquaresSpan(from, at);
}

Rect AreaTools::move(Point at)
{
    if (!drawing_ || tool_ != AreaTool::Pen)
        return {};
    return paintAt(at);
}

Rect AreaTools::release(Point at)
{
    if (!drawing_)
        return {};
    drawing_ = false;
    const Rect changed = tool_ == AreaTool::Pen ? paintAt(at) : fill(at);
    if (history_)
        history_->commit();
    return changed;
}

Rect AreaTools::fill(Point at)
{
    document_.willChange(Layer::Area);
    borderFill(document_.area, at);
    const Extent whole = document_.area.extent();
    return {0, 0, whole.width, whole.height};
}

Rect AreaTools::undoFill()
{
    if (!pressSnapshot_)
        return {};
    const Raster& snapshot = *pressSnapshot_;
    RecordedStep step(history_, Layer::Area, {0, 0, snapshot.width(), snapshot.height()});
    document_.willChange(Layer::Area);
    drawRaster(document_.area, snapshot, Point{0, 0});
    return {0, 0, snapshot.width(), snapshot.height()};
}

} // namespace tarvelo
