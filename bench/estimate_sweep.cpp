// How often each elevation estimate lands within half an interval of its truth on
// contour maps it was not designed on: smooth random terrain (a few hundred
// Gaussian hills and pits on a tilted plane), contours every interval drawn one to
// three pixels wide, random paths of one to ten segments.
//
//   tarvelo-estimate-sweep [TERRAINS [PATHS]]
//
// The crossing count and the line count are held to the ideal line count, the net
// difference to the true difference between the ends.

#include "contour_render.h"

#include "raster/contour_estimates.h"
#include "raster/contour_labels.h"
#include "raster/elevation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace tarvelo::bench {
namespace {

// Every terrain is rendered at this size; hill centres fall up to 100 pixels beyond each edge, so
// off-map relief still shapes the borders.
constexpr int kMapWidth = 1400;
constexpr int kMapHeight = 1000;
// Contour interval in height units; every estimate and every truth below is counted in intervals
// of this.
constexpr double kInterval = 10;
constexpr int kHills = 300;
constexpr double kTolerance = 0.5; // intervals
// Every path vertex stays at least this many pixels inside each edge of the map.
constexpr int kEdgeMargin = 40;
constexpr int kShortestSegment = 30;
constexpr int kLongestSegment = 260;
// A hill is ignored beyond four sigmas, where exp(-16/2) leaves about 0.0003 of its height.
constexpr double kCutoffSigmas = 4;

// A Gaussian bump centred at (x, y) in pixels, with peak height (negative for a pit) and spread
// sigma.
struct Hill {
    double x, y, height, sigma;
};

// Height at (x, y) is tiltX·x + tiltY·y plus the sum of all hills.
struct Terrain {
    double tiltX, tiltY;
    std::vector<Hill> hills;
};

// All values come from `random` in a fixed order, so the same generator state gives the same
// terrain.
Terrain randomTerrain(std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    // Tilts are drawn in [-0.075, 0.075) height units per pixel.
    Terrain terrain{0.15 * (unit(random) - 0.5), 0.15 * (unit(random) - 0.5), {}};
    for (int i = 0; i < kHills; ++i) {
        // Sigma is 25 to 135 pixels; the height below is 0.15 to 0.4 of it, so a hill of sigma 100
        // rises or sinks 15 to 40, one and a half to four intervals.
        const double sigma = 25 + 110 * unit(random);
        // Pits as often as hills; steeper for the narrow ones, as in real relief.
        const double height = (unit(random) < 0.5 ? -1 : 1) * (0.15 + 0.25 * unit(random)) * sigma;
        // Centres fall in [-100, 1500) × [-100, 1100).
        terrain.hills.push_back({-100 + (kMapWidth + 200) * unit(random), -100 + (kMapHeight + 200) * unit(random),
                                 height, sigma});
    }
    return terrain;
}

// Samples the terrain at every pixel, row-major (index y·width + x): the plane first, then each
// hill added over its clipped box.
test::HeightGrid gridOf(const Terrain& terrain)
{
    test::HeightGrid grid{kMapWidth, kMapHeight, std::vector<double>(static_cast<std::size_t>(kMapWidth) * kMapHeight)};
    for (int y = 0; y < kMapHeight; ++y)
        for (int x = 0; x < kMapWidth; ++x)
            grid.heights[static_cast<std::size_t>(y) * kMapWidth + x] = terrain.tiltX * x + terrain.tiltY * y;
    // Each hill only where it still counts.
    for (const Hill& hill : terrain.hills) {
        const double reach = kCutoffSigmas * hill.sigma;
        // The box is clipped to the map; a hill whose box lies wholly outside gets left > right or
        // top > bottom, and its loops add nothing.
        const int left = std::max(0, static_cast<int>(hill.x - reach));
        const int right = std::min(kMapWidth - 1, static_cast<int>(hill.x + reach));
        const int top = std::max(0, static_cast<int>(hill.y - reach));
        const int bottom = std::min(kMapHeight - 1, static_cast<int>(hill.y + reach));
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const double d2 = (x - hill.x) * (x - hill.x) + (y - hill.y) * (y - hill.y);
                grid.heights[static_cast<std::size_t>(y) * kMapWidth + x] +=
                    hill.height * std::exp(-d2 / (2 * hill.sigma * hill.sigma));
            }
    }
    return grid;
}

// The height between pixel centres, interpolated from the grid.
test::Surface surfaceOf(const test::HeightGrid& grid)
{
    // Captures the grid by reference, so the grid must outlive the returned surface, as it does in
    // run.
    return [&grid](double x, double y) {
        // Points off the map take the height of the nearest edge.
        const double cx = std::clamp(x, 0.0, grid.width - 1.0);
        const double cy = std::clamp(y, 0.0, grid.height - 1.0);
        // x0 is capped at width − 2 so x0 + 1 stays on the grid: at x = 1399, x0 = 1398 and fx =
        // 1, which gives the last column exactly.
        const int x0 = std::min(static_cast<int>(cx), grid.width - 2);
        const int y0 = std::min(static_cast<int>(cy), grid.height - 2);
        const double fx = cx - x0;
        const double fy = cy - y0;
        // Bilinear blend: at (10.25, 5.5) columns 10 and 11 weigh 0.75 and 0.25, then rows 5 and 6
        // weigh half each.
        const double top = grid.at(x0, y0) * (1 - fx) + grid.at(x0 + 1, y0) * fx;
        const double bottom = grid.at(x0, y0 + 1) * (1 - fx) + grid.at(x0 + 1, y0 + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    };
}

// Returns segments + 1 vertices: a start inside the margin, then steps of random direction and
// length.
std::vector<Point> randomPath(std::mt19937& random, int segments)
{
    std::uniform_int_distribution<int> column(kEdgeMargin, kMapWidth - kEdgeMargin);
    std::uniform_int_distribution<int> row(kEdgeMargin, kMapHeight - kEdgeMargin);
    std::uniform_real_distribution<double> angle(0, 2 * 3.14159265358979);
    std::uniform_int_distribution<int> length(kShortestSegment, kLongestSegment);
    std::vector<Point> path = {{column(random), row(random)}};
    while (static_cast<int>(path.size()) <= segments) {
        const double a = angle(random);
        const int l = length(random);
        // Rounding makes each step's length equal to l within about a pixel.
        const Point next{path.back().x + static_cast<int>(std::lround(l * std::cos(a))),
                         path.back().y + static_cast<int>(std::lround(l * std::sin(a)))};
        // A step that would leave the margin is dropped and redrawn from the same vertex.
        if (next.x < kEdgeMargin || next.y < kEdgeMargin || next.x > kMapWidth - kEdgeMargin
            || next.y > kMapHeight - kEdgeMargin)
            continue;
        path.push_back(next);
    }
    return path;
}

// Tallies one estimate against its truth over many paths.
struct Share {
    int within = 0;
    int paths = 0;
    double error = 0; // summed, in intervals, with its sign

    void add(double estimate, double truth)
    {
        within += std::abs(estimate - truth) <= kTolerance ? 1 : 0;
        error += estimate - truth;
        ++paths;
    }
    // Zero when nothing was added, rather than dividing by zero.
    double percent() const { return paths ? 100.0 * within / paths : 0; }
    // Signed mean: positive means the estimate runs high; errors of +1 and −1 cancel, so it reads
    // together with the percentage.
    double meanError() const { return paths ? error / paths : 0; }
};

// The three estimates of the same paths, in intervals.
struct Shares {
    Share count, lines, net;
};

// The mean error column comes from all paths only, not from the polylines.
void print(const char* title, const Shares& all, const Shares& polylines)
{
    std::printf("%s\n", title);
    std::printf("  %-16s %8s %12s %12s\n", "estimate", "all", "polylines", "mean error");
    auto line = [&](const char* name, const Share& a, const Share& p) {
        std::printf("  %-16s %7.1f %% %10.1f %% %+12.3f\n", name, a.percent(), p.percent(), a.meanError());
    };
    line("dark-run count", all.count, polylines.count);
    line("line count", all.lines, polylines.lines);
    line("net difference", all.net, polylines.net);
    // The three tallies in a Shares are always added together, so the count tally's path total
    // stands for all three.
    std::printf("  (%d paths, %d polylines)\n", all.count.paths, polylines.count.paths);
}

// One generator draws terrains, segment counts and paths in turn, so a given terrains and
// pathsPerMap repeat their results exactly; changing pathsPerMap also changes every later terrain.
int run(int terrains, int pathsPerMap)
{
    std::mt19937 random(20240611);
    // Indexed by contour line width minus one.
    Shares all[3];
    Shares polylines[3];
    // Sums each terrain's mean contour spacing; divided by the terrain count when printed.
    double spacing = 0;
    for (int t = 0; t < terrains; ++t) {
        const Terrain terrain = randomTerrain(random);
        const test::HeightGrid grid = gridOf(terrain);
        const test::Surface surface = surfaceOf(grid);
        for (int width = 1; width <= 3; ++width) {
            const Raster map = test::contourMapOf(grid, kInterval, width);
            // Labelled once per map and shared by the line-count and net-difference estimates of
            // all its paths.
            const ContourLabels labels(map);
            for (int p = 0; p < pathsPerMap; ++p) {
                // A third single segments, the rest polylines of two to ten.
                const int segments = p % 3 == 0 ? 1 : std::uniform_int_distribution<int>(2, 10)(random);
                const std::vector<Point> vertices = randomPath(random, segments);
                const Polyline polyline = Polyline::through(vertices);
                // Both truths come from the continuous surface, not from the drawn map.
                const double idealLines = test::idealLineCount(surface, kInterval, vertices);
                const double trueNet = test::endToEndDifference(surface, kInterval, vertices);
                const double count = static_cast<double>(elevationIntervals(map, polyline, map.extent()));
                const double lines = static_cast<double>(lineCountIntervals(labels, polyline, map.extent()));
                // Only the magnitude of the net estimate is scored.
                const double net = std::abs(static_cast<double>(netDifferenceIntervals(labels, polyline, map.extent())));
                // Every path counts for its width's all table; paths of more than one segment
                // count for the polyline table too, and the null entry is skipped.
                for (Shares* shares : {&all[width - 1], segments > 1 ? &polylines[width - 1] : nullptr}) {
                    if (!shares)
                        continue;
                    shares->count.add(count, idealLines);
                    shares->lines.add(lines, idealLines);
                    shares->net.add(net, trueNet);
                }
            }
        }
        // The mean gap between contours, along the gradient, for the record.
        double slope = 0;
        // Samples every seventh pixel, one in from each edge, so the centred differences stay on
        // the grid; halving each gives the slope per pixel.
        for (int y = 1; y + 1 < kMapHeight; y += 7)
            for (int x = 1; x + 1 < kMapWidth; x += 7)
                slope += std::hypot(grid.at(x + 1, y) - grid.at(x - 1, y), grid.at(x, y + 1) - grid.at(x, y - 1)) / 2;
        // Interval over mean slope gives the pixels between contours: a mean slope of 0.5 per
        // pixel with an interval of 10 gives 20.
        spacing += kInterval / (slope / ((kMapHeight / 7) * (kMapWidth / 7)));
    }
    std::printf("%d terrains of %d x %d, contours every %.0f (about %.0f pixels apart on average), %d paths a map\n\n",
                terrains, kMapWidth, kMapHeight, kInterval, spacing / terrains, pathsPerMap);
    // The three widths added together for the last table.
    Shares total, totalPolylines;
    for (int w = 0; w < 3; ++w) {
        const std::string title = "lines " + std::to_string(w + 1) + " px wide";
        print(title.c_str(), all[w], polylines[w]);
        for (auto [from, to] : {std::pair{&all[w], &total}, std::pair{&polylines[w], &totalPolylines}}) {
            // Member pointers let one loop add all three tallies field by field.
            for (auto member : {&Shares::count, &Shares::lines, &Shares::net}) {
                (to->*member).within += (from->*member).within;
                (to->*member).paths += (from->*member).paths;
                (to->*member).error += (from->*member).error;
            }
        }
    }
    print("all widths", total, totalPolylines);
    return 0;
}

} // namespace
} // namespace tarvelo::bench

int main(int argc, char** argv)
{
    // Defaults to 4 terrains of 90 paths each.
    const int terrains = argc > 1 ? std::atoi(argv[1]) : 4;
    const int paths = argc > 2 ? std::atoi(argv[2]) : 90;
    // atoi gives 0 for text that is not a number, so such an argument is refused here along with
    // zero and negatives.
    if (terrains <= 0 || paths <= 0) {
        std::fprintf(stderr, "usage: tarvelo-estimate-sweep [TERRAINS [PATHS]]\n");
        return 2;
    }
    return tarvelo::bench::run(terrains, paths);
}
