#pragma once

#include <cstdint>
#include <exception>

namespace tarvelo {

// The two answers a picture reader gives besides a raster, as Error with the
// system's message: a damaged or unreadable picture (messages::kInvalidBitmap),
// and one too large to hold (messages::kOutOfMemory).
[[noreturn]] void refuseDamaged();
[[noreturn]] void refuseTooLarge();

// The answer once a library decoder has stopped: what our own callbacks threw
// inside it, else too large when it ran out of memory, else damaged.
[[noreturn]] void refuseStoppedDecoder(const std::exception_ptr& thrown, bool outOfMemory);

// Refuses, as too large, a picture of more than kMaxImagePixels pixels; judged on
// the size its header announces, before any pixel memory is taken.
void requireAllowedSize(std::uint64_t width, std::uint64_t height);

} // namespace tarvelo
