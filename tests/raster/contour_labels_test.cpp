/*
 * Checks how ContourLabels sorts each pixel into line, barrier or ground and how it labels
 * connected regions. Hand-drawn cases fix the colour rules, the filling of small ground pockets
 * and the switch to 8-connected lines. A slow reference, plainLabels, does the same job pixel by
 * pixel with flood fills. It is compared with ContourLabels on 120 random maps, class by class and
 * label by label.
 */
#include "raster/contour_labels.h"

#include "raster/draw.h"

#include "raster_art.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using test::rasterFromArt;

// The classes as art: '#' line, '.' ground, 'R' barrier.
std::vector<std::string> classArt(const ContourLabels& labels)
{
    // Each row of the art is one raster row. Any class other than the three named ones shows as
    // '?', so a stray class stands out when two arts are compared.
    std::vector<std::string> rows;
    for (int y = 0; y < labels.height(); ++y) {
        std::string row;
        for (int x = 0; x < labels.width(); ++x) {
            const PixelClass c = labels.classAt(x, y);
            row += c == PixelClass::Line ? '#' : c == PixelClass::Barrier ? 'R' : c == PixelClass::Ground ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

struct ColourCase {
    Colour colour;
    PixelClass cls;
};

// One pixel amid white paper: line for the count's contour ink, barrier for red
// ink, ground for the rest.
TEST(ContourLabels, ClassesAPixelByItsColour)
{
    // Each colour is set alone at (4, 4) on a fresh 9 × 9 white raster, so only the colour rules
    // decide its class.
    const ColourCase cases[] = {
        {kBlack, PixelClass::Line},
        {rgb(99, 0, 0), PixelClass::Line},
        {rgb(0, 0, 255), PixelClass::Line}, // blue is ignored
        {rgb(100, 0, 0), PixelClass::Barrier},
        {rgb(0, 1, 0), PixelClass::Ground},
        {rgb(201, 170, 0), PixelClass::Barrier}, // red 31 above green
        {rgb(200, 170, 0), PixelClass::Ground},  // 30 above is not enough
        {kLime, PixelClass::Ground},
        {kWhite, PixelClass::Ground},
    };
    for (const ColourCase& c : cases) {
        Raster map(9, 9);
        map.setPixel(4, 4, c.colour);
        const ContourLabels labels(map);
        EXPECT_EQ(labels.classAt(4, 4), c.cls) << std::hex << c.colour;
        // Its neighbour stays ground: a lone line or barrier pixel does not spread its class, and
        // the ground around it is one large region, never a small pocket.
        EXPECT_EQ(labels.classAt(3, 4), PixelClass::Ground);
    }
    const ContourLabels labels(Raster(9, 9));
    // Coordinates off any edge read as Outside, and so does every coordinate of an empty raster.
    EXPECT_EQ(labels.classAt(-1, 4), PixelClass::Outside);
    EXPECT_EQ(labels.classAt(4, 9), PixelClass::Outside);
    EXPECT_EQ(ContourLabels(Raster(0, 0)).classAt(0, 0), PixelClass::Outside);
}

// Ground regions under five pixels are holes in the line work: the 2 × 2 hole and
// the pocket of two in the corner join their lines, the hole of five stays paper.
TEST(ContourLabels, SmallGroundRegionsAreLine)
{
    const Raster map = rasterFromArt({
        "...............",
        ".####...#######",
        ".#..#...#.....#",
        ".#..#...#######",
        ".####.......RRR",
        "............R..",
    });
    const ContourLabels labels(map);
    const std::vector<std::string> expected = {
        "...............",
        ".####...#######",
        ".####...#.....#",
        ".####...#######",
        ".####.......RRR",
        "............R##",
    };
    EXPECT_EQ(classArt(labels), expected);
    // (2, 2) lies in the filled 2 × 2 hole, so it takes the label of the ring of line pixels
    // around it.
    EXPECT_EQ(labels.labelAt(2, 2), labels.labelAt(1, 1));
    // The five-pixel hole stays ground but is closed off by its ring, so it gets a label apart
    // from the outer paper.
    EXPECT_NE(labels.labelAt(10, 2), labels.labelAt(0, 0));
    // (14, 0) and (0, 5) are both outer paper, joined along row 0 and column 0, so they share one
    // label.
    EXPECT_EQ(labels.labelAt(14, 0), labels.labelAt(0, 5));
}

struct ThresholdCase {
    const char* name;
    int straightLength;
    bool eightConnected;
};

class LineConnectivity : public testing::TestWithParam<ThresholdCase> {};

// A pair of pixels joined only at a corner beside a straight line: two of 20 line
// pixels (10 %) leave the lines 4-connected, two of 19 make them 8-connected. The
// pair is one line exactly when the lines are 8-connected.
TEST_P(LineConnectivity, FollowsTheShareOfCornerJoinedPixels)
{
    const ThresholdCase& c = GetParam();
    // The pair sits at (1, 1) and (2, 2). The straight run starts at x = 5 on row 3, so it never
    // touches the pair at any length.
    Raster map(26, 5);
    map.setPixel(1, 1, kBlack);
    map.setPixel(2, 2, kBlack);
    for (int x = 0; x < c.straightLength; ++x)
        map.setPixel(5 + x, 3, kBlack);

    const ContourLabels labels(map);
    // Worked numbers: 18 straight pixels give 20 line pixels, 2 of them corner-joined, and 2·10 =
    // 20 is not above 20, so the lines are 4-connected. 17 give 19, and 20 > 19 makes them
    // 8-connected.
    EXPECT_EQ(labels.linesEightConnected(), c.eightConnected);
    EXPECT_EQ(labels.labelAt(1, 1) == labels.labelAt(2, 2), c.eightConnected);
    EXPECT_NE(labels.labelAt(1, 1), labels.labelAt(5, 3));
}

// The name generator turns each case's name into the test's name suffix.
INSTANTIATE_TEST_SUITE_P(Threshold, LineConnectivity,
                         testing::Values(ThresholdCase{"TenPercent", 18, false},
                                         ThresholdCase{"AboveTenPercent", 17, true}),
                         [](const testing::TestParamInfo<ThresholdCase>& info) { return info.param.name; });

// The plain labelling, pixel by pixel with flood fills, that the run labelling
// must agree with.
struct PlainLabels {
    int width = 0;
    std::vector<PixelClass> cls;
    // Label per pixel, row-major; -1 means unlabelled, which barrier pixels keep throughout.
    std::vector<int> label;
    bool eightConnected = false;
};

PixelClass plainClass(Colour c)
{
    // Worked numbers: any green of 1 or more already adds 256, so a pixel is line only with green
    // 0 and red under 100; blue plays no part. rgb(99, 0, 0) gives 99, a line. rgb(100, 0, 0)
    // gives 100, not a line, and 100 − 0 > 30 makes it a barrier. rgb(0, 1, 0) gives 256, and −1
    // is not above 30, so it is ground.
    if (redOf(c) + 256 * greenOf(c) < 100)
        return PixelClass::Line;
    return redOf(c) - greenOf(c) > 30 ? PixelClass::Barrier : PixelClass::Ground;
}

PlainLabels plainLabels(const Raster& map)
{
    const int w = map.width();
    const int h = map.height();
    PlainLabels plain;
    plain.width = w;
    plain.cls.resize(static_cast<std::size_t>(w * h));
    plain.label.assign(static_cast<std::size_t>(w * h), -1);
    auto at = [&](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    // Off-raster coordinates are never of any class, so neighbour tests need no edge checks.
    auto isClass = [&](int x, int y, PixelClass c) { return x >= 0 && y >= 0 && x < w && y < h && plain.cls[at(x, y)] == c; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            plain.cls[at(x, y)] = plainClass(map.pixel(x, y));

    int next = 0;
    // Depth-first fill with an explicit stack. A pixel is labelled before it is pushed, so each
    // pixel is pushed once. It returns the region's pixels. next advances even for regions later
    // dropped, which is harmless because labels are compared only through a one-to-one mapping.
    auto fill = [&](int sx, int sy, PixelClass c, bool eight) {
        std::vector<std::pair<int, int>> stack = {{sx, sy}}, members;
        plain.label[at(sx, sy)] = next;
        while (!stack.empty()) {
            const auto [x, y] = stack.back();
            stack.pop_back();
            members.push_back({x, y});
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // Skips the centre, and also the four diagonal steps unless the fill is
                    // 8-connected.
                    if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0))
                        continue;
                    if (isClass(x + dx, y + dy, c) && plain.label[at(x + dx, y + dy)] < 0) {
                        plain.label[at(x + dx, y + dy)] = next;
                        stack.push_back({x + dx, y + dy});
                    }
                }
        }
        ++next;
        return members;
    };
    // Ground is always filled 4-connected. A region of under five pixels becomes line with its
    // label cleared, so the line pass below labels it together with the lines around it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (plain.cls[at(x, y)] == PixelClass::Ground && plain.label[at(x, y)] < 0) {
                const auto members = fill(x, y, PixelClass::Ground, false);
                if (members.size() < 5)
                    for (const auto& [mx, my] : members) {
                        plain.cls[at(mx, my)] = PixelClass::Line;
                        plain.label[at(mx, my)] = -1;
                    }
            }

    // A line pixel is corner-joined when some diagonal neighbour is line while both pixels beside
    // that corner are ground, so only an 8-connected step links the two.
    int linePixels = 0;
    int cornerJoined = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!isClass(x, y, PixelClass::Line))
                continue;
            ++linePixels;
            bool joined = false;
            for (int dy : {-1, 1})
                for (int dx : {-1, 1})
                    joined = joined
                          || (isClass(x + dx, y + dy, PixelClass::Line) && isClass(x + dx, y, PixelClass::Ground)
                              && isClass(x, y + dy, PixelClass::Ground));
            cornerJoined += joined ? 1 : 0;
        }
    // Lines turn 8-connected only when strictly more than a tenth of line pixels are
    // corner-joined. The count is taken after small pockets became line.
    plain.eightConnected = cornerJoined * 10 > linePixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (plain.cls[at(x, y)] == PixelClass::Line && plain.label[at(x, y)] < 0)
                fill(x, y, PixelClass::Line, plain.eightConnected);
    return plain;
}

// Random line work of three kinds: thin strokes (thinned maps), thick strokes with
// red ink and holes, and salt-and-pepper noise.
Raster randomLineWork(int kind, unsigned seed)
{
    constexpr int kWidth = 61;
    constexpr int kHeight = 37;
    std::mt19937 random(seed);
    // Ends range from 3 before to 2 past each edge, so some strokes run off the raster and
    // drawLine's clipping is exercised.
    auto coordinate = [&](int limit) { return std::uniform_int_distribution<int>(-3, limit + 2)(random); };
    Raster map(kWidth, kHeight);
    // Kind 2 rolls each pixel: 35 % black, 7 % red ink, the rest white.
    if (kind == 2) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int roll = std::uniform_int_distribution<int>(0, 99)(random);
                map.setPixel(x, y, roll < 35 ? kBlack : roll < 42 ? rgb(220, 30, 30) : kWhite);
            }
        return map;
    }
    for (int stroke = 0; stroke < 14; ++stroke) {
        const Point a{coordinate(kWidth), coordinate(kHeight)};
        const Point b{coordinate(kWidth), coordinate(kHeight)};
        // Strokes 4 and 9 of the 14 are drawn in red, which the colour rules class as barrier.
        const Colour ink = stroke % 5 == 4 ? rgb(220, 30, 30) : kBlack;
        drawLine(map, a, b, {ink, Mix::Copy});
        // Kind 1 draws each stroke again shifted 1 and 2 pixels right, making strokes three pixels
        // wide across.
        if (kind == 1)
            for (int d = 1; d <= 2; ++d)
                drawLine(map, {a.x + d, a.y}, {b.x + d, b.y}, {ink, Mix::Copy});
    }
    if (kind == 1)
        for (int hole = 0; hole < 20; ++hole)
            map.setPixel(coordinate(kWidth), coordinate(kHeight), kWhite);
    return map;
}

TEST(ContourLabels, AgreesWithThePlainLabellingOnRandomLineWork)
{
    bool sawFour = false;
    bool sawEight = false;
    for (int kind = 0; kind < 3; ++kind)
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const Raster map = randomLineWork(kind, seed);
            const ContourLabels labels(map);
            const PlainLabels plain = plainLabels(map);
            // Each failure message carries kind/seed, so the failing map can be rebuilt from them.
            ASSERT_EQ(labels.linesEightConnected(), plain.eightConnected) << kind << '/' << seed;
            (plain.eightConnected ? sawEight : sawFour) = true;
            // Same classes, and labels that match one to one.
            std::map<ContourLabels::Label, int> toPlain;
            std::map<int, ContourLabels::Label> fromPlain;
            for (int y = 0; y < map.height(); ++y)
                for (int x = 0; x < map.width(); ++x) {
                    const std::size_t i = static_cast<std::size_t>(y * map.width() + x);
                    ASSERT_EQ(labels.classAt(x, y), plain.cls[i]) << kind << '/' << seed << " at " << x << ',' << y;
                    // Plain labelling gives every barrier −1, so comparing barriers would require
                    // one label for all of them.
                    if (plain.cls[i] == PixelClass::Barrier)
                        continue;
                    const ContourLabels::Label label = labels.labelAt(x, y);
                    // emplace keeps the first entry for a key. Checking both maps against each
                    // pixel proves the labels correspond one to one, whatever numbers each side
                    // chose.
                    const auto [mine, newMine] = toPlain.emplace(label, plain.label[i]);
                    const auto [theirs, newTheirs] = fromPlain.emplace(plain.label[i], label);
                    ASSERT_EQ(mine->second, plain.label[i]) << kind << '/' << seed << " at " << x << ',' << y;
                    ASSERT_EQ(theirs->second, label) << kind << '/' << seed << " at " << x << ',' << y;
                }
        }
    // Guards against random maps that happen never to reach one of the two line connectivities.
    EXPECT_TRUE(sawFour && sawEight) << "the random maps should exercise both connectivities";
}

} // namespace
} // namespace tarvelo
