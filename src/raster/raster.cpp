#include "raster/raster.h"

#include <algorithm>
#include <new>

// Huge pages are asked for where the system takes the advice (Linux); elsewhere a
// large block is only aligned to where a huge page would start.
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace tarvelo {

namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// Smaller blocks stay on ordinary pages: a huge page would mostly stand empty.
constexpr std::size_t kSmallestHugeBlock = 2 * kHugePageBytes;

bool isHugeBlock(std::size_t bytes)
{
    return bytes >= kSmallestHugeBlock;
}

std::size_t hugePagesFor(std::size_t bytes)
{
    return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

} // namespace

void* allocateRasterBytes(std::size_t bytes)
{
    if (!isHugeBlock(bytes))
        return ::operator new(bytes);
    // The aligned operator new exists with every compiler (aligned_alloc does not
    // with MSVC), and its own delete frees it whatever it used underneath.
    void* block = ::operator new(hugePagesFor(bytes), std::align_val_t{kHugePageBytes});
#ifdef MADV_HUGEPAGE
    // Only advice: where the system has no huge pages the block works as it is.
    ::madvise(block, hugePagesFor(bytes), MADV_HUGEPAGE);
#endif
    return block;
}

void freeRasterBytes(void* block, std::size_t bytes) noexcept
{
    if (isHugeBlock(bytes))
        ::operator delete(block, std::align_val_t{kHugePageBytes});
    else
        ::operator delete(block);
}

Raster::Raster(int width, int height, Colour fill)
{
    resize(width, height, fill);
}

Raster::Raster(const Raster& other) : Raster(forOverwrite(other.width_, other.height_))
{
    std::copy(other.data(), other.data() + other.pixels_.size(), data());
}

Raster& Raster::operator=(const Raster& other)
{
    if (this == &other)
        return *this;
    if (width_ == other.width_ && height_ == other.height_)
        std::copy(other.data(), other.data() + other.pixels_.size(), data());
    else
        *this = Raster(other);
    return *this;
}

Raster Raster::forOverwrite(int width, int height)
{
    Raster raster;
    raster.width_ = std::max(width, 0);
    raster.height_ = std::max(height, 0);
    raster.pixels_.resize(static_cast<std::size_t>(raster.width_) * static_cast<std::size_t>(raster.height_));
    return raster;
}

void Raster::resize(int width, int height, Colour fill)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    decltype(pixels_) resized(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), toStored(fill));
    const int keptWidth = std::min(width, width_);
    const int keptHeight = std::min(height, height_);
    for (int y = 0; y < keptHeight; ++y) {
        const StoredPixel* from = row(y);
        std::copy(from, from + keptWidth, resized.data() + static_cast<std::size_t>(y) * width);
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

} // namespace tarvelo
