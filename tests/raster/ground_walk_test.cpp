#include "raster/ground_walk.h"

#include "raster_art.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using test::rasterFromArt;

// A line down column 6.
const std::vector<std::string> kLine = {
    "......#.......", "......#.......", "......#.......", "......#.......",
    "......#.......", "......#.......", "......#.......", "......#.......",
    "......#.......", "......#.......", "......#.......", "......#.......",
};
// The same line ending on row 5.
const std::vector<std::string> kLineEnd = {
    "......#.......", "......#.......", "......#.......", "......#.......", "......#.......",
    "......#.......", "..............", "..............", "..............", "..............",
};
// A one-pixel gap on row 8.
const std::vector<std::string> kGap = {
    "......#.......", "......#.......", "......#.......", "......#.......", "......#.......",
    "......#.......", "......#.......", "......#.......", "..............", "......#.......",
    "......#.......", "......#.......", "......#.......", "......#.......", "......#.......",
};
// A thinned line, joined only at its corners.
const std::vector<std::string> kThinned = {
    "#...........", ".#..........", "..#.........", "...#........", "....#.......", ".....#......",
    "......#.....", ".......#....", "........#...", ".........#..", "..........#.", "...........#",
};
// Red outline along the right of the line.
const std::vector<std::string> kRedBeside = {
    "......#R......", "......#R......", "......#R......", "......#R......",
    "......#R......", "......#R......", "......#R......", "......#R......",
};
// A line along the raster's left edge.
const std::vector<std::string> kEdge = {
    "#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
};

struct ExpectedCrossing {
    Point line; // a pixel of the one line crossed
    bool before = true;
    bool after = true;
};

struct WalkCase {
    const char* name;
    const std::vector<std::string>* art;
    std::vector<Point> vertices;
    std::vector<ExpectedCrossing> crossings;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class GroundWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(GroundWalk, TellsCrossingsFromTouches)
{
    const WalkCase& c = GetParam();
    const ContourLabels labels(rasterFromArt(*c.art));
    const std::vector<Crossing> crossings = crossingsAlong(labels, c.vertices);
    ASSERT_EQ(crossings.size(), c.crossings.size());
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        const ExpectedCrossing& expected = c.crossings[i];
        const std::vector<ContourLabels::Label> line = {labels.labelAt(expected.line.x, expected.line.y)};
        EXPECT_EQ(crossings[i].lines, line) << "crossing " << i;
        EXPECT_EQ(crossings[i].before.has_value(), expected.before) << "crossing " << i;
        EXPECT_EQ(crossings[i].after.has_value(), expected.after) << "crossing " << i;
    }
}

const WalkCase kWalkCases[] = {
    {"Crosses", &kLine, {{2, 5}, {11, 5}}, {{{6, 0}}}},
    {"CrossesDiagonally", &kLine, {{2, 2}, {10, 10}}, {{{6, 0}}}},
    {"StartsOnTheLine", &kLine, {{6, 5}, {11, 5}}, {{{6, 0}, false, true}}},
    {"EndsOnTheLine", &kLine, {{2, 5}, {6, 5}}, {{{6, 0}, true, false}}},
    {"AlongTheLine", &kLine, {{6, 1}, {6, 10}}, {{{6, 0}, false, false}}},
    {"FoldsBackOverTheLine", &kLine, {{2, 5}, {10, 5}, {2, 7}}, {{{6, 0}}, {{6, 0}}}},
    // The walk turns on the line and comes back to the side it came from.
    {"TouchesAtAVertex", &kLine, {{2, 5}, {6, 5}, {2, 8}}, {}},
    {"GrazesTheLineEnd", &kLineEnd, {{2, 5}, {11, 5}}, {}},
    {"CrossesThreeRowsFromTheEnd", &kLineEnd, {{2, 2}, {11, 2}}, {{{6, 0}}}},
    // The fill around a run sees two pixels beyond it: far enough to pass round a
    // line's end, not to reach a gap three rows along.
    {"ThroughAGap", &kGap, {{2, 8}, {11, 8}}, {}},
    {"NextToAGap", &kGap, {{2, 9}, {11, 9}}, {}},
    {"ThreeRowsFromAGap", &kGap, {{2, 11}, {11, 11}}, {{{6, 14}}}},
    // Between (6, 5) and (5, 6) the walk meets no line pixel.
    {"SlipsThroughAThinnedLine", &kThinned, {{9, 2}, {2, 9}}, {{{0, 0}}}},
    {"StepsOnAThinnedLine", &kThinned, {{8, 2}, {2, 8}}, {{{0, 0}}}},
    {"MeetsTheRedOutlineAfter", &kRedBeside, {{2, 4}, {12, 4}}, {}},
    {"MeetsTheRedOutlineBefore", &kRedBeside, {{12, 4}, {2, 4}}, {}},
    {"EntersAtTheEdge", &kEdge, {{-3, 4}, {5, 4}}, {}},
    {"LeavesAtTheEdge", &kEdge, {{5, 4}, {-3, 4}}, {}},
    {"FarVertices", &kLine, {{-100000, 5}, {100000, 6}}, {{{6, 0}}}},
    {"NoSegment", &kLine, {{2, 5}}, {}},
};

INSTANTIATE_TEST_SUITE_P(SmallMaps, GroundWalk, testing::ValuesIn(kWalkCases),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// The ground regions either side tell which way a line was crossed, and which of
// two touching lines.
TEST(GroundWalkSides, RegionsEitherSide)
{
    const ContourLabels line(rasterFromArt(kLine));
    const std::vector<Crossing> fold = crossingsAlong(line, std::vector<Point>{{2, 5}, {10, 5}, {2, 7}});
    ASSERT_EQ(fold.size(), 2u);
    EXPECT_NE(fold[0].before, fold[0].after);
    EXPECT_EQ(fold[0].before, fold[1].after);
    EXPECT_EQ(fold[0].after, fold[1].before);

    // The gap joins the two sides into one region; the crossing still counts.
    const ContourLabels gap(rasterFromArt(kGap));
    const std::vector<Crossing> nearGap = crossingsAlong(gap, std::vector<Point>{{2, 11}, {11, 11}});
    ASSERT_EQ(nearGap.size(), 1u);
    EXPECT_EQ(nearGap[0].before, nearGap[0].after);

    // Two lines joined by a bridge are one component between different regions.
    const ContourLabels touching(rasterFromArt({
        "....#...#....",
        "....#...#....",
        "....#...#....",
        "....#...#....",
        "....#####....",
        "....#...#....",
        "....#...#....",
        "....#...#....",
    }));
    const std::vector<Crossing> both = crossingsAlong(touching, std::vector<Point>{{1, 2}, {11, 2}});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].lines, both[1].lines);
    EXPECT_EQ(both[0].after, both[1].before);
    EXPECT_NE(both[0].before, both[1].after);
}

} // namespace
} // namespace tarvelo
