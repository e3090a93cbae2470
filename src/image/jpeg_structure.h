#pragma once

#include "image/picture_source.h"

#include <cstdint>

namespace tarvelo {

// Whether the source starts with a JPEG's start-of-image marker.
bool isJpeg(const PictureSource& source);

// The most scans a JPEG may hold. Each scan of a progressive picture is another
// pass over all of its coefficients, so a small file of many tiny scans would cost
// minutes; the refinements a writer makes need far fewer.
inline constexpr int kMaxJpegScans = 100;

// Walks a JPEG's markers from its start of image to its end before anything is
// decoded: every segment whole, one frame, at least one scan after it and each
// scan with entropy-coded data, no more than kMaxJpegScans scans, the end-of-image
// marker after the last scan, and the scans together coding every component (in a
// progressive file, every coefficient of it to its last bit), so that a file cut
// between scans and mended with an end marker is refused. Throws Error with messages::kOutOfMemory for a frame
// announcing more than kMaxImagePixels (judged as soon as the frame is read), and
// messages::kInvalidBitmap for anything else. Whether the entropy-coded data
// completes each scan is the decoder's to tell.
void walkJpeg(const PictureSource& source);

} // namespace tarvelo
