#pragma once

#include "raster/colour.h"
#include "raster/geometry.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace tarvelo {

// Where a raster's pixels live. Two differences from std::allocator:
//  - growing without a value leaves pixels unset, for a raster whose every pixel
//    is about to be written (a decoded picture); growing with a value, copying
//    and comparing behave as for any vector;
//  - large blocks are asked for in huge pages, so a full sheet's first touch
//    costs a hundred page faults instead of tens of thousands.
void* allocateRasterBytes(std::size_t bytes);
void freeRasterBytes(void* block, std::size_t bytes) noexcept;

template <typename T>
struct RasterStorage {
    using value_type = T;

    RasterStorage() = default;
    template <typename U>
    RasterStorage(const RasterStorage<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(allocateRasterBytes(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { freeRasterBytes(block, count * sizeof(T)); }

    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(place)) U;
        else
            ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    friend bool operator==(const RasterStorage&, const RasterStorage<U>&)
    {
        return true;
    }
};

// A bitmap of exact 24-bit colours. Reads outside give kOutsideColour and writes
// outside do nothing, so tools may paint across the edge without checks.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height, Colour fill = kWhite);
    // A copy is one block copy into memory that is not filled first: a press in the
    // area view keeps one of a whole sheet.
    Raster(const Raster& other);
    Raster& operator=(const Raster& other);
    Raster(Raster&&) noexcept = default;
    Raster& operator=(Raster&&) noexcept = default;
    ~Raster() = default;

    // A raster whose pixels hold no value yet: every one must be written before
    // the raster is read or leaves the code that made it.
    static Raster forOverwrite(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Extent extent() const { return {width_, height_}; }
    bool contains(int x, int y) const
    {
        return static_cast<unsigned>(x) < static_cast<unsigned>(width_)
            && static_cast<unsigned>(y) < static_cast<unsigned>(height_);
    }

    Colour pixel(int x, int y) const
    {
        return contains(x, y) ? fromStored(pixels_[index(x, y)]) : kOutsideColour;
    }
    void setPixel(int x, int y, Colour c)
    {
        if (contains(x, y))
            pixels_[index(x, y)] = toStored(c);
    }

    // Keeps the top-left part the two sizes share; added pixels take `fill`.
    void resize(int width, int height, Colour fill = kWhite);

    // Rows of stored pixels, for the passes that sweep a whole raster.
    StoredPixel* row(int y) { return pixels_.data() + index(0, y); }
    const StoredPixel* row(int y) const { return pixels_.data() + index(0, y); }
    StoredPixel* data() { return pixels_.data(); }
    const StoredPixel* data() const { return pixels_.data(); }

    friend bool operator==(const Raster&, const Raster&) = default;

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<StoredPixel, RasterStorage<StoredPixel>> pixels_;
};

} // namespace tarvelo
