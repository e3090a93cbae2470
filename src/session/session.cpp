#include "session/session.h"

#include "image/picture_file.h"
#include "raster/clear.h"
#include "raster/draw.h"
#include "raster/prepare.h"

namespace tarvelo {

Session::Session() = default;

Rect Session::whole(const Raster& raster) const
{
    return {0, 0, raster.width(), raster.height()};
}

void Session::openMap(const std::string& path, MapPreparation preparation)
{
    Raster loaded = readPictureFile(path);
    // A resize builds the new pixels before it lets go of the old ones, so running
    // out of memory here still leaves both rasters as they were.
    document_.area.resize(loaded.width(), loaded.height(), kWhite);
    document_.map = std::move(loaded);
    mapTools_.resetPen();
    if (preparation == MapPreparation::LeaveAsLoaded)
        return;
    prepareScan(document_.map, document_.area, kViewExtent);
    mapTools_.select(MapTool::Points);
    document_.polyline.clear();
}

Rect Session::clearPoints()
{
    // The designation is cleared even when the pass fails part way: the lines it
    // was drawn with may already be gone.
    struct ClearOnExit {
        Polyline& polyline;
        ~ClearOnExit() { polyline.clear(); }
    } clearOnExit{document_.polyline};
    clearGuideLines(document_.map);
    return whole(document_.map);
}

Rect Session::cutMap()
{
    fillRect(document_.map, 0, 0, kViewWidth, kViewHeight, kWhite);
    return {0, 0, kViewWidth, kViewHeight};
}

Rect Session::pasteOnMap(const Raster& picture)
{
    drawRaster(document_.map, picture, Point{0, 0});
    return {0, 0, picture.width(), picture.height()};
}

Rect Session::undoFill(const Raster& snapshot)
{
    drawRaster(document_.area, snapshot, Point{0, 0});
    return {0, 0, snapshot.width(), snapshot.height()};
}

} // namespace tarvelo
