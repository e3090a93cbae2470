// Thinning and thickening the line work of either raster.

#include "session/session.h"

#include "raster/thicken.h"
#include "raster/thin.h"

namespace tarvelo {

Rect Session::thinMap()
{
    thinLines(document_.map);
    return whole(document_.map);
}

Rect Session::thickenMap()
{
    thickenMapLines(document_.map, kViewExtent);
    return {0, 0, kViewWidth, kViewHeight};
}

Rect Session::thinArea()
{
    thinLines(document_.area);
    return whole(document_.area);
}

Rect Session::thickenArea()
{
    thickenAreaLines(document_.area, kViewExtent);
    return {0, 0, kViewWidth, kViewHeight};
}

} // namespace tarvelo
