// Undo and redo of every change to either raster in a workbench session: each step
// goes back to exactly what was before it and forward again to what it made, and
// the whole history stays within one raster's size.

#include "image/bmp_file.h"
#include "raster/draw.h"
#include "session/session.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// A map and an area with line work to change: contour-like bands, a square
// outline on the area, some lime on the map.
Session& preparedSession(Session& session)
{
    Document& document = session.document();
    document.map = Raster(300, 200);
    document.area = Raster(300, 200);
    for (int x = 20; x < 300; x += 40)
        fillRect(document.map, x, 0, x + 3, 200, kBlack);
    fillRect(document.map, 5, 150, 60, 152, kLime);
    for (int t = 0; t < 2; ++t) {
        fillRect(document.area, 50, 50 + t, 150, 51 + t, kBlack);
        fillRect(document.area, 50, 149 - t, 150, 150 - t, kBlack);
        fillRect(document.area, 50 + t, 50, 51 + t, 150, kBlack);
        fillRect(document.area, 149 - t, 50, 150 - t, 150, kBlack);
    }
    return session;
}

void drag(MapTools& tools, Point from, Point to)
{
    tools.press(from);
    tools.move({(from.x + to.x) / 2, (from.y + to.y) / 2});
    tools.move(to);
    tools.release(to);
}

void drag(AreaTools& tools, Point from, Point to)
{
    tools.press(from);
    tools.move({(from.x + to.x) / 2, (from.y + to.y) / 2});
    tools.move(to);
    tools.release(to);
}

struct StepCase {
    const char* name;
    std::function<void(Session&)> step;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

const StepCase kSteps[] = {
    {"Segment", [](Session& s) { drag(s.mapTools(), {10, 100}, {250, 120}); }},
    {"TwoSegments",
     [](Session& s) {
         drag(s.mapTools(), {10, 100}, {250, 120});
         drag(s.mapTools(), {250, 120}, {280, 10});
     }},
    {"MapPen",
     [](Session& s) {
         s.mapTools().select(MapTool::Pen);
         drag(s.mapTools(), {30, 30}, {200, 60});
     }},
    {"Eraser",
     [](Session& s) {
         s.mapTools().select(MapTool::Eraser);
         drag(s.mapTools(), {10, 10}, {290, 190});
     }},
    {"ClearPoints",
     [](Session& s) {
         drag(s.mapTools(), {10, 100}, {250, 120});
         s.clearPoints();
     }},
    {"ThinMap", [](Session& s) { s.thinMap(); }},
    {"ThickenMap", [](Session& s) { s.thickenMap(); }},
    {"Cut", [](Session& s) { s.cutMap(); }},
    {"Paste", [](Session& s) { s.pasteOnMap(Raster(120, 80, rgb(9, 8, 7))); }},
    {"Fill", [](Session& s) { drag(s.areaTools(), {100, 100}, {100, 100}); }},
    {"FillOutside", [](Session& s) { drag(s.areaTools(), {5, 5}, {5, 5}); }},
    {"AreaPen",
     [](Session& s) {
         s.areaTools().select(AreaTool::Pen);
         drag(s.areaTools(), {10, 10}, {280, 180});
     }},
    {"ThinArea", [](Session& s) { s.thinArea(); }},
    {"ThickenArea", [](Session& s) { s.thickenArea(); }},
    {"UndoFill",
     [](Session& s) {
         drag(s.areaTools(), {100, 100}, {100, 100});
         s.undoFill();
     }},
};

class UndoRedo : public testing::TestWithParam<StepCase> {};

// Undo as often as there are steps brings back the start; redo as often brings back
// the end. Each step also undoes on its own.
TEST_P(UndoRedo, GoesBackAndForthExactly)
{
    Session session(SessionOptions::workbench());
    preparedSession(session);
    const Document start = session.document();
    GetParam().step(session);
    const Document end = session.document();
    ASSERT_TRUE(session.history().canUndo());

    while (session.undo()) {
    }
    EXPECT_EQ(session.document().map, start.map);
    EXPECT_EQ(session.document().area, start.area);
    EXPECT_EQ(session.document().polyline, start.polyline);

    while (session.redo()) {
    }
    EXPECT_EQ(session.document().map, end.map);
    EXPECT_EQ(session.document().area, end.area);
    EXPECT_EQ(session.document().polyline, end.polyline);
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoRedo, testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UndoHistoryOfSteps, TakesBackOneStepAtATimeAcrossBothRasters)
{
    Session session(SessionOptions::workbench());
    preparedSession(session);
    const Document start = session.document();
    drag(session.mapTools(), {10, 100}, {250, 120});
    const Document afterSegment = session.document();
    drag(session.areaTools(), {100, 100}, {100, 100});

    const auto fill = session.undo();
    ASSERT_TRUE(fill.has_value());
    EXPECT_EQ(fill->layer, Layer::Area);
    EXPECT_EQ(session.document().area, afterSegment.area);
    EXPECT_EQ(session.document().map, afterSegment.map);
    const auto segment = session.undo();
    ASSERT_TRUE(segment.has_value());
    EXPECT_EQ(segment->layer, Layer::Map);
    EXPECT_EQ(session.document().map, start.map);
    EXPECT_EQ(session.document().polyline.segmentCount(), 0);
    EXPECT_FALSE(session.undo().has_value());

    // A new step after an undo ends the redo.
    session.redo();
    session.thickenArea();
    EXPECT_FALSE(session.history().canRedo());
}

// A drag whose guide line is drawn and taken away again changes nothing to keep.
TEST(UndoHistoryOfSteps, KeepsNothingForAStepThatChangedNothing)
{
    Session session(SessionOptions::workbench());
    preparedSession(session);
    session.mapTools().select(MapTool::Measure);
    drag(session.mapTools(), {10, 100}, {250, 120});
    session.areaTools().press({60, 60});
    session.areaTools().release({50, 50}); // a fill started on black
    EXPECT_FALSE(session.history().canUndo());
    EXPECT_EQ(session.history().bytes(), 0u);
}

// A small change keeps the tiles it touched, not a copy of the raster.
TEST(UndoHistoryOfSteps, KeepsOnlyTheTilesAStepChanged)
{
    Session session(SessionOptions::workbench());
    Document& document = session.document();
    document.map = Raster(2000, 1500);
    document.area = Raster(2000, 1500);
    session.mapTools().select(MapTool::Pen);
    drag(session.mapTools(), {1000, 700}, {1010, 705});
    constexpr std::size_t kTileBytes = UndoHistory::kTileSize * UndoHistory::kTileSize * sizeof(StoredPixel);
    EXPECT_GT(session.history().bytes(), 0u);
    EXPECT_LE(session.history().bytes(), 4 * kTileBytes);
}

// A workbench session on a blank 300 x 200 map: opening it sets the history's bound
// from the map's size. `states` holds the map as opened, then after each step.
class UndoHistoryOfWholeSheetSteps : public testing::Test {
protected:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;
    static constexpr std::size_t kRasterBytes = sizeof(StoredPixel) * kWidth * kHeight;

    void SetUp() override
    {
        writeBmpFile(Raster(kWidth, kHeight), folder.path("map.bmp"));
        session.openMap(folder.path("map.bmp"));
        states.push_back(session.document().map);
    }

    const test::TempFolder folder{"tarvelo-undo"};
    Session session{SessionOptions::workbench()};
    std::vector<Raster> states;
};

// Steps that each change the whole raster: the history never holds more than one
// raster's bytes, and the oldest steps go first.
TEST_F(UndoHistoryOfWholeSheetSteps, StayWithinOneRastersSize)
{
    const std::size_t rasterBytes = kRasterBytes;
    for (int i = 0; i < 6; ++i) {
        // Pixels that all differ from their neighbours, which no run makes smaller.
        Raster pasted(300, 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                pasted.setPixel(x, y, rgb(x % 256, y, (x + y + i) % 2 * 255));
        session.pasteOnMap(pasted);
        states.push_back(session.document().map);
        EXPECT_LE(session.history().bytes(), rasterBytes) << "after step " << i;
    }
    int undone = 0;
    while (session.undo()) {
        ++undone;
        EXPECT_EQ(session.document().map, states[states.size() - 1 - static_cast<std::size_t>(undone)]);
    }
    EXPECT_EQ(undone, 1) << "one whole-raster step fits, the older ones went";
}

// Line work changes whole sheets in long runs of one colour: such steps are kept in
// a small part of a raster each, so many of them can be taken back.
TEST_F(UndoHistoryOfWholeSheetSteps, KeepStepsOfLineWorkSmall)
{
    const std::size_t rasterBytes = kRasterBytes;
    for (int i = 0; i < 6; ++i) {
        Raster pasted(300, 200);
        for (int x = 0; x < 300; ++x)
            pasted.setPixel(x, 20 * i + 10, kBlack);
        session.pasteOnMap(pasted);
        states.push_back(session.document().map);
    }
    EXPECT_LT(session.history().bytes(), rasterBytes / 4);
    for (std::size_t undone = 1; undone < states.size(); ++undone) {
        ASSERT_TRUE(session.undo());
        EXPECT_EQ(session.document().map, states[states.size() - 1 - undone]);
    }
    for (std::size_t redone = 1; redone < states.size(); ++redone)
        ASSERT_TRUE(session.redo());
    EXPECT_EQ(session.document().map, states.back());
}

TEST(UndoHistoryOfSteps, APlainSessionKeepsNone)
{
    Session session;
    preparedSession(session);
    drag(session.mapTools(), {10, 100}, {250, 120});
    session.thinMap();
    EXPECT_FALSE(session.history().canUndo());
    EXPECT_FALSE(session.undo().has_value());
}

} // namespace
} // namespace tarvelo
