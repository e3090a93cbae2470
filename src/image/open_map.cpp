#include "image/open_map.h"

#include "image/picture_file.h"
#include "raster/prepare.h"

namespace tarvelo {

void openMap(const std::string& path, Raster& map, Raster& area, MapPreparation preparation)
{
    Raster loaded = readPictureFile(path);
    // A resize builds the new pixels before it lets go of the old ones, so running
    // out of memory here still leaves both rasters as they were.
    area.resize(loaded.width(), loaded.height(), kWhite);
    map = std::move(loaded);
    if (preparation == MapPreparation::Prepare)
        prepareScan(map, area);
}

} // namespace tarvelo
