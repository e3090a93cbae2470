/*
 * A reference version of the row-streamed thinning. As each new row arrives, the rows above it get
 * up to passCount further passes, and pass t marks the pixels it deletes with −t, so later checks
 * can tell deletions from the current pass from earlier ones. At the end, each exact-black pixel
 * whose cell is no longer 1 turns white. Pixels that are not exact black never change.
 */
#include "plain_thin.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarvelo::test {

namespace {

// Only the low 24 bits are compared, so near-black RGB(1, 0, 0) does not count as black.
bool isExactBlack(Colour c) { return (c & 0xFFFFFF) == 0; }

// The rows thinLines keeps, which bound how deep its passes reach.
constexpr int kRing = 50;
// This caps the passes at 48.
constexpr int kPassLimit = kRing - 2;

// Index 0 is the pixel itself. Indices 1 to 8 circle it from east through north, west and south (y
// grows downward), so the odd indices are the four edge neighbours.
constexpr std::array<std::array<int, 2>, 9> kNeighbourOffset = {{
    {0, 0}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1},
}};

// Counts the runs of present neighbours around the ring, each entered from an absent edge
// neighbour. With only east and west present, k = 2 and k = 4 each add 1, giving 2, so a pixel
// bridging two others is kept.
int crossings(const std::array<int, 10>& a)
{
    int sum = 0;
    for (int k = 1; k <= 4; ++k)
        sum += (1 - a[2 * k - 1]) * std::max(a[2 * k], a[2 * k + 1]);
    return sum;
}

} // namespace

Raster plainThin(const Raster& input)
{
    const int width = input.width();
    const int height = input.height();
    Raster output = input;
    if (width == 0 || height == 0)
        return output;
    // Rows −1 … height, columns −1 … width; everything outside the raster is 0.
    std::vector<std::vector<int>> cells(height + 2, std::vector<int>(width + 2, 0));
    auto cell = [&](int x, int y) -> int& { return cells[y + 1][x + 1]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            cell(x, y) = isExactBlack(input.pixel(x, y)) ? 1 : 0;

    int passCount = 1;
    // Row y receives pass t when newest = y + t. The kRing − 1 extra iterations let the last rows
    // receive their passes.
    for (int newest = 0; newest < height + kRing - 1; ++newest) {
        int deepest = 0;
        for (int t = 1; t <= passCount; ++t) {
            const int y = newest - t;
            if (y < 0 || y >= height)
                continue;
            bool deleted = false;
            for (int x = 0; x < width; ++x) {
                if (cell(x, y) != 1)
                    continue;
                std::array<int, 10> v{}, a{}, b{};
                for (int k = 1; k <= 8; ++k) {
                    v[k] = cell(x + kNeighbourOffset[k][0], y + kNeighbourOffset[k][1]);
                    // A neighbour deleted in this same pass still counts as present in A but as
                    // absent in B.
                    if (v[k] == -t) {
                        a[k] = 1;
                        b[k] = 0;
                    } else if (v[k] < 0) {
                        a[k] = b[k] = 0;
                    } else {
                        a[k] = b[k] = v[k];
                    }
                }
                a[9] = a[1];
                b[9] = b[1];
                int aSum = 0, bSum = 0;
                for (int k = 1; k <= 8; ++k) {
                    aSum += a[k];
                    bSum += b[k];
                }
                // The pixel is kept when it is interior (all four edge neighbours present), an
                // endpoint (fewer than two neighbours in A), would have no neighbour left in B, or
                // would split the ring into more or fewer than one run.
                if (a[1] + a[3] + a[5] + a[7] == 4 || aSum < 2 || bSum < 1 || crossings(a) != 1)
                    continue;
                // When the north or west neighbour went in this pass, the pixel must also stay
                // connected without that neighbour; this stops both sides of a two-pixel-thick
                // line from vanishing together.
                if (v[3] == -t) {
                    auto without = a;
                    without[3] = 0;
                    if (crossings(without) != 1)
                        continue;
                }
                if (v[5] == -t) {
                    auto without = a;
                    without[5] = 0;
                    if (crossings(without) != 1)
                        continue;
                }
                cell(x, y) = -t;
                deleted = true;
            }
            if (deleted)
                deepest = t;
        }
        // The next row gets one pass more than the deepest pass that deleted anything here, capped
        // at 48. Deletions up to pass 3 give 4 passes; no deletions give 1.
        passCount = std::min(deepest + 1, kPassLimit);
    }

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (isExactBlack(input.pixel(x, y)) && cell(x, y) != 1)
                output.setPixel(x, y, kWhite);
    return output;
}

} // namespace tarvelo::test
