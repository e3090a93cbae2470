#pragma once

// Which fast paths of the pixel loops this compiler offers. Each fast path has a plain
// one beside it that gives the same pixels; defining TARVELO_PLAIN_PIXEL_LOOPS takes the
// plain ones everywhere, so that they are built and tested where the fast ones exist.

#if !defined(TARVELO_PLAIN_PIXEL_LOOPS) && defined(__SSE2__) && __has_include(<emmintrin.h>)
#define TARVELO_SSE2_LOOPS 1
#endif

// The vector types of <experimental/simd> as libstdc++ has them; libc++'s header of
// the same name is unfinished and does not compile.
#include <version>
#if !defined(TARVELO_PLAIN_PIXEL_LOOPS) && defined(__GLIBCXX__) && __has_include(<experimental/simd>)
#define TARVELO_STD_SIMD_LOOPS 1
#endif

#if !defined(TARVELO_PLAIN_PIXEL_LOOPS) && defined(__has_builtin)
#if __has_builtin(__builtin_prefetch)
#define TARVELO_PREFETCH 1
#endif
#endif
