#pragma once

#include "raster/colour.h"

#include <cstddef>
#include <vector>

namespace tarvelo {

// A bitmap of exact 24-bit colours. Reads outside give kOutsideColour and writes
// outside do nothing, so tools may paint across the edge without checks.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height, Colour fill = kWhite);

    int width() const { return width_; }
    int height() const { return height_; }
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
    std::vector<StoredPixel> pixels_;
};

} // namespace tarvelo
