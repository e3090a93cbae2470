#pragma once

#include "raster/raster.h"

#include <QImage>

namespace tarvelo {

// A QImage that shows the raster's pixels in place (no copy). Valid while the
// raster is neither resized nor destroyed.
QImage viewImage(Raster& raster);

// A read-only QImage over the raster's pixels (no copy), for writing or drawing it.
// Valid while the raster is neither resized nor destroyed.
QImage readOnlyImage(const Raster& raster);

// A deep copy of the raster as an image of Format_RGB32.
QImage imageFromRaster(const Raster& raster);

// Any image as a raster of exact 24-bit colours: palettes resolved, alpha dropped
// without compositing (premultiplied images are unpremultiplied first).
Raster rasterFromImage(const QImage& image);

} // namespace tarvelo
