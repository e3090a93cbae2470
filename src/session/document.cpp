/*
 * Makes the blank white raster both document layers start from.
 */
#include "session/document.h"

namespace tarvelo {

Raster blankRaster()
{
    return Raster(kInitialWidth, kInitialHeight, kWhite);
}

} // namespace tarvelo
