#pragma once

#include "raster/raster.h"

#include <QImage>

namespace tarvelo {

// A QImage that shows the raster's pixels in place (no copy). Valid while the
// raster is neither resized nor destroyed.
QImage viewImage(Raster& raster);

// A deep copy of the raster as an image of Format_RGB32.
QImage imageFromRaster(const Raster& raster);

// Any image as a raster of exact 24-bit colours (alpha dropped, palettes resolved).
Raster rasterFromImage(const QImage& image);

} // namespace tarvelo
