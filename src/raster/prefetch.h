#pragma once

#include "raster/fast_paths.h"

namespace tarvelo {

// Asks for the cache line at `address` ahead of a write to it, so that the write does
// not wait on main memory. Only the speed depends on it: where the compiler has no
// such request it does nothing.
inline void prefetchForWriting([[maybe_unused]] const void* address)
{
#ifdef TARVELO_PREFETCH
    constexpr int kForWriting = 1;
    __builtin_prefetch(address, kForWriting);
#endif
}

// Reads the byte at `address` and drops it. Unlike a prefetch, such a read is never
// skipped, and the processor does not run far past it before it arrives.
inline void touch(const void* address)
{
    static_cast<void>(*static_cast<const volatile unsigned char*>(address));
}

} // namespace tarvelo
