#pragma once

#include "raster/raster.h"

#include <cstddef>
#include <span>
#include <string>

namespace tarvelo {

// The largest image a load accepts, in pixels: a full map sheet scanned at 600 dpi
// (about 11 000 × 9 000) fits with room to spare; a header claiming more is refused
// before any pixel memory is taken.
inline constexpr long long kMaxImagePixels = 150'000'000;

// Reads a BMP file (path in UTF-8) into a raster of exact 24-bit colours. Checked in
// this order, each failure an Error:
//  - the name must end in ".bmp" (any case); otherwise messages::unknownExtension
//    with the extension as typed ("" for a name without one), even when the file
//    holds a picture of another format;
//  - the file must be a regular one that opens for reading (missing, unreadable,
//    folders, FIFOs and devices do not; a FIFO is never waited on):
//    messages::cannotOpenFile(path), also when reading fails later;
//  - a header claiming more than kMaxImagePixels: messages::kOutOfMemory, before
//    any pixel memory is taken (also when memory runs out while decoding);
//  - anything else that is no sound BMP of a kind read here:
//    messages::kInvalidBitmap. That includes a file that ends before the pixel
//    data its header promises (judged before the raster is allocated for
//    uncompressed pixels) and a run-length stream without its end-of-bitmap code.
// Read: the OS/2 1.x and 2.x headers and the Windows ones (40, 52, 56, V4, V5
// bytes); 1, 2, 4 and 8 bits through a palette, RLE8 and RLE4, 16 and 32 bits
// (plain or bit fields), 24 bits; bottom-up and top-down rows. Not read: embedded
// JPEG and PNG, Huffman, RLE24, 64 bits.
// Pixels the file leaves undefined (skipped by run-length codes, or indices beyond
// the palette) are white, the paper. Alpha is ignored, not composited. A channel of
// n bits with value v reads as round(v × 255 / (2^n − 1)), so 5-bit white is 255.
Raster readBmpFile(const std::string& path);

// Decodes a BMP held in memory (as the clipboard gives one) under the same rules,
// the name and the opening aside.
Raster readBmpBytes(std::span<const std::byte> bytes);

// Writes the raster as a 24-bit BMP file, replacing any file of that name only once
// the new one is complete and synced. A FIFO or a device as target is written
// into, never replaced. Throws Error with messages::cannotCreateFile(path), also
// for a raster without pixels; the old file, if any, is then left as it was.
void writeBmpFile(const Raster& raster, const std::string& path);

} // namespace tarvelo
