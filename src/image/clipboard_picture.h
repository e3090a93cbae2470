#pragma once

#include "raster/raster.h"
#include "raster/row_runs.h"

#include <memory>
#include <optional>

class QMimeData;

namespace tarvelo {

// Puts the raster on the system clipboard as a picture, replacing what it held.
void putOnClipboard(const Raster& raster);

// The same for a raster that is kept unchanged: the clipboard holds it as it is and
// turns it into a picture only when one is asked for (a paste here, another
// program), so offering it costs nothing. Returns what the clipboard holds for it,
// which the clipboard deletes once it holds something else.
QMimeData* offerOnClipboard(std::shared_ptr<const RowRuns> raster);

// The clipboard's picture as a raster, or nothing when it holds none. A picture
// another program offers as file bytes (PNG, BMP, …) is decoded under the rules of
// a picture file, so a damaged one is refused (Error, messages::kInvalidBitmap)
// rather than bringing pixels nobody defined; transparent pixels are laid on white.
std::optional<Raster> clipboardRaster();

} // namespace tarvelo
