/*
 * Turns a row of stored pixels into three rows of bit words, one per test, pixel i at bit i % 64
 * of word i / 64. readBitRows fills the whole words first, sixteen pixels per step when
 * TARVELO_SSE2_LOOPS is defined and otherwise one pixel at a time, then fills a partial last word
 * one pixel at a time.
 */
#include "raster/bit_row.h"

#include "raster/fast_paths.h"

#include <cstddef>

#ifdef TARVELO_SSE2_LOOPS
#include <emmintrin.h>
#endif

namespace tarvelo {

namespace {

// Starts at 0, so a bit is set only when its pixel exists and passes; bits past the row's end stay
// 0.
struct WordBits {
    BitWord first = 0;
    BitWord second = 0;
    BitWord third = 0;
};

// Up to one word's pixels, one at a time.
WordBits plainWordBits(const StoredPixel* pixels, int count, const PixelTests& tests)
{
    WordBits bits;
    for (int i = 0; i < count; ++i) {
        // Bit i is pixel i of the word; count is at most 64, so the shift stays in range.
        const BitWord bit = BitWord{1} << i;
        if (tests.first.passes(pixels[i]))
            bits.first |= bit;
        if (tests.second.passes(pixels[i]))
            bits.second |= bit;
        if (tests.third.passes(pixels[i]))
            bits.third |= bit;
    }
    return bits;
}

#ifdef TARVELO_SSE2_LOOPS

// A test as four lanes of 32 bits: one compare answers it for four pixels.
struct LaneTest {
    // The casts to int keep the bit pattern that _mm_set1_epi32 spreads over the four lanes.
    explicit LaneTest(PixelTest test)
        : mask(_mm_set1_epi32(static_cast<int>(test.mask))), value(_mm_set1_epi32(static_cast<int>(test.value)))
    {
    }
    __m128i passes(__m128i pixels) const { return _mm_cmpeq_epi32(_mm_and_si128(pixels, mask), value); }

    __m128i mask;
    __m128i value;
};

// Four compare results of four pixels each, narrowed to one byte per pixel so that a
// single move of the bytes' top bits gives sixteen bits in pixel order.
BitWord sixteenBits(__m128i a, __m128i b, __m128i c, __m128i d)
{
    // Compare results are -1 or 0, so the signed saturating packs keep them exact while narrowing
    // to bytes in order a, b, c, d: pixel k lands in byte k. If only pixel 5 passes, the move
    // gives 0x20.
    const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    return static_cast<BitWord>(static_cast<unsigned>(_mm_movemask_epi8(bytes)));
}

// A whole word's 64 pixels, sixteen at a time.
WordBits vectorWordBits(const StoredPixel* pixels, const LaneTest& first, const LaneTest& second,
                        const LaneTest& third)
{
    constexpr int kPixelsPerLoad = 4;
    constexpr int kPixelsPerStep = 16;
    WordBits bits;
    // Four steps of sixteen pixels fill the word; at i = 32 the bits go to 32..47.
    for (int i = 0; i < kBitsPerWord; i += kPixelsPerStep) {
        __m128i lanes[4];
        for (int k = 0; k < 4; ++k)
            lanes[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i + k * kPixelsPerLoad));
        bits.first |= sixteenBits(first.passes(lanes[0]), first.passes(lanes[1]), first.passes(lanes[2]),
                                  first.passes(lanes[3]))
                   << i;
        bits.second |= sixteenBits(second.passes(lanes[0]), second.passes(lanes[1]), second.passes(lanes[2]),
                                   second.passes(lanes[3]))
                    << i;
        bits.third |= sixteenBits(third.passes(lanes[0]), third.passes(lanes[1]), third.passes(lanes[2]),
                                  third.passes(lanes[3]))
                   << i;
    }
    return bits;
}

#endif

} // namespace

void readBitRows(std::span<const StoredPixel> pixels, const PixelTests& tests, const BitRowsOut& out)
{
    const int count = static_cast<int>(pixels.size());
    // For 150 pixels: 2 full words, and the last 22 pixels go to word 2 below.
    const int fullWords = count / kBitsPerWord;
    const auto store = [&](int word, const WordBits& bits) {
        out.first[static_cast<std::size_t>(word)] = bits.first;
        out.second[static_cast<std::size_t>(word)] = bits.second;
        out.third[static_cast<std::size_t>(word)] = bits.third;
    };

    int word = 0;
#ifdef TARVELO_SSE2_LOOPS
    const LaneTest first(tests.first);
    const LaneTest second(tests.second);
    const LaneTest third(tests.third);
    for (; word < fullWords; ++word)
        store(word, vectorWordBits(pixels.data() + word * kBitsPerWord, first, second, third));
#endif
    // With SSE2 the loop above already brought word to fullWords, so this runs only without it.
    for (; word < fullWords; ++word)
        store(word, plainWordBits(pixels.data() + word * kBitsPerWord, kBitsPerWord, tests));
    if (const int rest = count - fullWords * kBitsPerWord; rest > 0)
        store(fullWords, plainWordBits(pixels.data() + fullWords * kBitsPerWord, rest, tests));
}

} // namespace tarvelo
