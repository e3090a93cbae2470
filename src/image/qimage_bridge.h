#pragma once

#include "raster/raster.h"

#include <QImage>

namespace tarvelo {

// A read-only QImage over the raster's pixels (no copy), for showing, writing or
// drawing it. Valid while the raster is neither resized nor destroyed.
QImage readOnlyImage(const Raster& raster);

// A deep copy of the raster as an image of Format_RGB32 (a null image for a raster
// without pixels). Memory running out is Error with messages::kOutOfMemory.
QImage imageFromRaster(const Raster& raster);

// Any image as a raster of exact 24-bit colours: palettes resolved, and pixels
// that are not opaque laid on white, as the picture shows on paper (a transparent
// pixel is white, an opaque one keeps its colour exactly). A null image gives a
// raster without pixels. Memory running out, for the raster or for a band of
// converted rows, is Error with messages::kOutOfMemory, or std::bad_alloc.
Raster rasterFromImage(const QImage& image);

} // namespace tarvelo
