#pragma once

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <xmmintrin.h>
#endif

namespace tarvelo {

// Asks for the cache line at `address` ahead of a write to it. Only a hint: where
// the compiler offers no way to give it, nothing is done and nothing changes but
// the speed.
inline void prefetchForWriting(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    constexpr int kForWriting = 1;
    __builtin_prefetch(address, kForWriting);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
    _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
    (void)address;
#endif
}

} // namespace tarvelo
