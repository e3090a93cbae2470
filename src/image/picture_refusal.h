#pragma once

#include <cstdint>

namespace tarvelo {

// The two answers a picture reader gives besides a raster, as Error with the
// system's message: a damaged or unreadable picture (messages::kInvalidBitmap),
// and one too large to hold (messages::kOutOfMemory).
[[noreturn]] void refuseDamaged();
[[noreturn]] void refuseTooLarge();

// Refuses, as too large, a picture of more than kMaxImagePixels pixels; judged on
// the size its header announces, before any pixel memory is taken.
void requireAllowedSize(std::uint64_t width, std::uint64_t height);

} // namespace tarvelo
