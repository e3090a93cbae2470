#include "session/session.h"

#include "image/picture_file.h"
#include "image/recorded_resolution.h"
#include "raster/clear.h"
#include "raster/draw.h"
#include "raster/prepare.h"

#include <algorithm>

namespace tarvelo {

Session::Session(SessionOptions options)
    : options_(options)
{
    history_.reset(sizeof(StoredPixel) * static_cast<std::size_t>(kInitialWidth) * kInitialHeight);
}

Extent Session::reachOf(const Raster& raster) const
{
    return options_.wholeSheet ? raster.extent() : kViewExtent;
}

Rect Session::whole(const Raster& raster) const
{
    return {0, 0, raster.width(), raster.height()};
}

Rect Session::reachRect(const Raster& raster) const
{
    const Extent reach = reachOf(raster);
    return {0, 0, std::min(reach.width, raster.width()), std::min(reach.height, raster.height())};
}

void Session::openMap(const std::string& path, MapPreparation preparation)
{
    Raster loaded = readPictureFile(path);
    // Nothing of the area raster from before the map is kept: a region filled or
    // drawn then would be counted where nobody sees it. The new area is made before
    // the old one goes, so running out of memory here leaves both as they were.
    Raster blankArea(loaded.width(), loaded.height(), kWhite);
    document_.willChange(Layer::Area);
    document_.area = std::move(blankArea);
    mapWillChange();
    document_.map = std::move(loaded);
    history_.reset(sizeof(StoredPixel) * static_cast<std::size_t>(document_.map.width()) * document_.map.height());
    document_.recordedDpi = recordedDotsPerInch(path);
    mapTools_.resetPen();
    if (preparation == MapPreparation::LeaveAsLoaded)
        return;
    prepareScan(document_.map, document_.area, reachOf(document_.map));
    mapTools_.select(MapTool::Points);
    document_.polyline.clear();
}

Rect Session::clearPoints()
{
    mapWillChange();
    const RecordedStep step(recording(), Layer::Map, whole(document_.map));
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
    const Rect reach = reachRect(document_.map);
    mapWillChange();
    const RecordedStep step(recording(), Layer::Map, reach);
    fillRect(document_.map, reach.left, reach.top, reach.right, reach.bottom, kWhite);
    return reach;
}

Rect Session::pasteOnMap(const Raster& picture)
{
    const Rect pasted{0, 0, picture.width(), picture.height()};
    mapWillChange();
    const RecordedStep step(recording(), Layer::Map, pasted);
    drawRaster(document_.map, picture, Point{0, 0});
    return pasted;
}

std::optional<UndoHistory::Swapped> Session::undo()
{
    const std::optional<UndoHistory::Swapped> swapped = history_.undo();
    if (swapped)
        document_.willChange(swapped->layer);
    return swapped;
}

std::optional<UndoHistory::Swapped> Session::redo()
{
    const std::optional<UndoHistory::Swapped> swapped = history_.redo();
    if (swapped)
        document_.willChange(swapped->layer);
    return swapped;
}

} // namespace tarvelo
