#include "session/area_tools.h"

#include "raster/border_fill.h"
#include "raster/draw.h"
#include "session/colours.h"

namespace tarvelo {

void AreaTools::press(Point)
{
    drawing_ = true;
}

Rect AreaTools::move(Point at)
{
    if (!drawing_ || tool_ != AreaTool::Pen)
        return {};
    paintSquare(document_.area, at, kRegionColour);
    return spanOf({at.x - 1, at.y - 1}, at);
}

Rect AreaTools::release(Point at)
{
    if (!drawing_)
        return {};
    drawing_ = false;
    if (tool_ == AreaTool::Pen) {
        paintSquare(document_.area, at, kRegionColour);
        return spanOf({at.x - 1, at.y - 1}, at);
    }
    return fill(at);
}

Rect AreaTools::fill(Point at)
{
    borderFill(document_.area, at, kRegionColour);
    const Extent whole = document_.area.extent();
    return {0, 0, whole.width, whole.height};
}

} // namespace tarvelo
