#pragma once

#include "raster/raster.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace tarvelo {

// The extensions of the pictures a map opens from, lower case: "bmp", then those
// of PNG, TIFF, JPEG, GIF and WebP.
std::vector<std::string> openableExtensions();

// Reads a picture file (path in UTF-8) as a map raster of exact 24-bit colours.
// The extension, in any case, says whether the file is taken: ".bmp" goes to
// readBmpFile with all its rules; any other openable extension to the readers of
// decodePictureSource, which read the file as its content says, among the formats
// above, a bounded buffer at a time. Each failure is an Error, in this order:
//  - an extension no reader takes: messages::unknownExtension (as typed);
//  - a file that is missing, no regular file, or unreadable: messages::cannotOpenFile;
//  - a size announced by the header above kMaxImagePixels: messages::kOutOfMemory,
//    before anything is decoded (also when memory runs out anywhere while decoding);
//  - anything that cannot be decoded whole, a file cut short or damaged included,
//    and anything a decoder warns of: messages::kInvalidBitmap.
// A page of a TIFF beyond the first, and frames of a GIF or WebP beyond the first,
// are not shown. Pixels that are not opaque are laid on white.
Raster readPictureFile(const std::string& path);

// A whole picture held in memory (as the clipboard gives one), of any of the
// formats above, decoded under the same rules.
Raster decodePicture(std::span<const std::byte> bytes);

struct PictureOutput {
    const Raster& raster;
    std::string path;
};

// Writes each raster as a 24-bit BMP, or as a PNG where the name ends in ".png"
// (any case); both exact. Both or neither, as writeEncodedOutputs.
void writePictureFiles(std::span<const PictureOutput> outputs);
void writePictureFile(const Raster& raster, const std::string& path);

} // namespace tarvelo
