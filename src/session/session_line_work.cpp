// Thinning and thickening the line work of either raster.

#include "session/session.h"

#include "raster/thicken.h"
#include "raster/thin.h"

namespace tarvelo {

Rect Session::thinMap()
{
    mapWillChange();
    const RecordedStep step(recording(), Layer::Map, whole(document_.map));
    thinLines(document_.map);
    return whole(document_.map);
}

Rect Session::thickenMap()
{
    const Rect reach = reachRect(document_.map);
    mapWillChange();
    const RecordedStep step(recording(), Layer::Map, reach);
    thickenMapLines(document_.map, reachOf(document_.map));
    return reach;
}

Rect Session::thinArea()
{
    document_.willChange(Layer::Area);
    const RecordedStep step(recording(), Layer::Area, whole(document_.area));
    thinLines(document_.area);
    return whole(document_.area);
}

Rect Session::thickenArea()
{
    const Rect reach = reachRect(document_.area);
    document_.willChange(Layer::Area);
    const RecordedStep step(recording(), Layer::Area, reach);
    thickenAreaLines(document_.area, reachOf(document_.area));
    return reach;
}

} // namespace tarvelo
