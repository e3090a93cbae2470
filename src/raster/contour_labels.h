#pragma once

#include "raster/raster.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvelo {

// What the ground-following estimates see in a map pixel.
enum class PixelClass : std::uint8_t {
    Ground,  // paper between the lines
    Line,    // contour ink, as the crossing count reads it, and small holes in it
    Barrier, // red-dominant ink: the outline, never crossed or filled through
    Outside, // beyond the raster
};

// The contour lines and the ground between them of one state of the map raster,
// built once and kept until the map raster changes: each pixel's class, the line
// components and the ground regions.
//
// - Line pixels are those the crossing count takes as contour ink; barrier pixels
//   are red-dominant (red exceeds green by more than 30, as the outline test of the
//   preparation); every other pixel is ground. A ground region of fewer than 5
//   pixels is a hole in a thick line and counts as line.
// - Thinned line work is joined only through corners. When more than a tenth of the
//   line pixels touch another one only diagonally, with ground on both pixels beside
//   the pair, line components are 8-connected; otherwise 4-connected. Ground regions
//   are always 4-connected.
//
// The labels are kept per run of one class along a row, which a contour map has far
// fewer of than pixels, as disjoint sets of runs; a pixel's class and label cost a
// search within its row and a walk up its set.
class ContourLabels {
public:
    using Label = std::uint32_t;

    ContourLabels() = default;
    explicit ContourLabels(const Raster& map);

    int width() const { return width_; }
    int height() const { return height_; }
    bool linesEightConnected() const { return linesEightConnected_; }

    PixelClass classAt(int x, int y) const;
    // The pixel's line component or ground region: two line pixels, or two ground
    // pixels, have the same label exactly when they are connected. Only meaningful
    // for a pixel of the raster whose class is Line or Ground.
    Label labelAt(int x, int y) const;
    // The classes of row y, columns first..last, all inside the raster, into `out`.
    void rowClasses(int y, int first, int last, PixelClass* out) const;

    // Each run packs its first column above its class; each run's parent in its set,
    // or at a set's root minus the set's size in pixels.
    using RunWords = std::vector<std::uint32_t, RasterStorage<std::uint32_t>>;
    using Parents = std::vector<std::int32_t, RasterStorage<std::int32_t>>;

private:
    std::size_t runAt(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    bool linesEightConnected_ = false;
    std::vector<std::size_t> rowFirstRun_;
    RunWords runs_;
    Parents parents_;
};

} // namespace tarvelo
