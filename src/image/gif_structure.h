#pragma once

#include "image/picture_source.h"

#include <cstdint>

namespace tarvelo {

// A colour table in the file: where it starts and how many colours it holds (0
// when there is none).
struct GifColourTable {
    std::uint64_t offset = 0;
    int colours = 0;
};

// The first image of a GIF, all that is shown of it.
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    GifColourTable localTable;
    int transparentIndex = -1; // none
    int minimumCodeSize = 0;
    std::uint64_t dataOffset = 0; // of the first sub-block of its coded pixels
};

struct GifLayout {
    int width = 0;  // of the logical screen, or of the first image where the
    int height = 0; // screen has no size
    GifColourTable globalTable;
    int backgroundIndex = 0;
    GifFrame first;
};

bool isGif(const PictureSource& source);

// Walks a GIF from its header to its trailer before anything is decoded: every
// block of every image and extension, each chain of sub-blocks down to its
// terminator, and the trailer after the last. Bytes after the trailer are not
// read. Throws Error with messages::kOutOfMemory for a logical screen (the size
// the picture is shown at) of more than kMaxImagePixels, judged before the
// blocks, and messages::kInvalidBitmap for a file cut short, a block of no known
// kind, a first image without size, or no image at all.
GifLayout walkGif(const PictureSource& source);

} // namespace tarvelo
