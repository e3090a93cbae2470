#include "session/area_tools.h"

#include "raster/border_fill.h"
#include "raster/draw.h"
#include "session/colours.h"
#include "session/stroke.h"

namespace tarvelo {

void AreaTools::press(Point at)
{
    // The last step lets go of its copy first, so that it can be reused.
    if (history_)
        history_->commit();
    // The copy before the press's own changes, kept as runs. When nothing else holds
    // the last press's copy (the history and the clipboard have let go), its memory
    // is reused; otherwise the old one goes first, so that two copies are never held
    // for this.
    if (pressSnapshot_.use_count() == 1) {
        pressSnapshot_->assign(document_.area);
    } else {
        pressSnapshot_.reset();
        pressSnapshot_ = std::make_shared<RowRuns>(document_.area);
    }
    if (history_)
        history_->beginFrom(Layer::Area, pressSnapshot_);
    drawing_ = true;
    last_ = at;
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
    const Extent kept = pressSnapshot_->extent();
    RecordedStep step(history_, Layer::Area, {0, 0, kept.width, kept.height});
    document_.willChange(Layer::Area);
    pressSnapshot_->drawInto(document_.area);
    return {0, 0, kept.width, kept.height};
}

} // namespace tarvelo
