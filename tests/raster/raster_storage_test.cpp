#include "raster/raster.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tarvelo {
namespace {

// A full sheet's pixels are asked for aligned to a huge page (2 MiB), and freed
// by the matching delete; a small raster stays on ordinary pages.
TEST(RasterStorage, LargeBlocksAreHugePageAlignedAndBehaveAsAnyOther)
{
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    Raster large(2000, 1500, kBlack);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large.data()) % kHugePage, 0u);
    large.setPixel(1999, 1499, kWhite);
    Raster copy = large;
    EXPECT_EQ(copy, large);
    copy.resize(10, 10, kWhite);
    EXPECT_EQ(copy.pixel(9, 9), kBlack);
    large = Raster(3, 2, kWhite);
    EXPECT_EQ(large.pixel(2, 1), kWhite);
}

} // namespace
} // namespace tarvelo
