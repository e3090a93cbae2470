// A whole-sheet session on a 3000 × 2000 scan: every pass that a plain session
// limits to the top-left 633 × 393 reaches the whole raster, and a dark pixel at
// the sheet's edge is treated as a plain session treats one at the view's edge.

#include "image/bmp_file.h"
#include "raster/draw.h"
#include "session/session.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

constexpr int kWidth = 3000;
constexpr int kHeight = 2000;
constexpr Colour kBrownInk = rgb(70, 50, 40);
constexpr Colour kRedInk = rgb(230, 20, 20);
constexpr Colour kGreenPrint = rgb(100, 200, 90);

class WholeSheet : public testing::Test {
protected:
    // A scan with brown lines every 100 pixels from x 1000 on, a red outline far
    // from the view and green print near the far corner.
    void SetUp() override
    {
        Raster scan(kWidth, kHeight);
        for (int x = 1000; x < kWidth; x += 100)
            fillRect(scan, x, 0, x + 2, kHeight, kBrownInk);
        fillRect(scan, 1500, 1500, 1800, 1503, kRedInk);
        fillRect(scan, 2900, 1900, 2950, 1950, kGreenPrint);
        writeBmpFile(scan, folder_.path("scan.bmp"));
        session_.openMap(folder_.path("scan.bmp"));
    }

    test::TempFolder folder_{"tarvelo-whole-sheet"};
    Session session_{SessionOptions::workbench()};
    Raster& map() { return session_.document().map; }
    Raster& area() { return session_.document().area; }
};

// The preparation's rule for every pixel of the sheet: red below 128 black, green
// above 128 white, the rest kept; red above green by more than 30 masked.
TEST_F(WholeSheet, OpeningPreparesEveryPixel)
{
    EXPECT_EQ(map().pixel(2000, 1999), kBlack);
    EXPECT_EQ(map().pixel(2001, 5), kBlack);
    EXPECT_EQ(map().pixel(2920, 1920), kWhite);
    EXPECT_EQ(map().pixel(1600, 1501), kRedInk);
    EXPECT_EQ(area().pixel(1600, 1501), kBlack);
    EXPECT_EQ(area().pixel(1600, 1504), kWhite);
    EXPECT_EQ(area().pixel(2000, 1000), kWhite);
}

TEST_F(WholeSheet, ThickeningGrowsLinesToTheSheetsEdge)
{
    fillRect(map(), 0, 0, kWidth, kHeight, kWhite);
    map().setPixel(kWidth - 1, kHeight - 1, kBlack);
    map().setPixel(1500, 1000, kBlack);
    session_.thickenMap();
    Raster expected(kWidth, kHeight);
    fillRect(expected, kWidth - 2, kHeight - 2, kWidth, kHeight, kBlack);
    fillRect(expected, 1499, 999, 1502, 1002, kBlack);
    EXPECT_EQ(map(), expected);

    area().setPixel(0, kHeight - 1, kBlack);
    session_.thickenArea();
    EXPECT_EQ(area().pixel(1, kHeight - 2), kBlack);
    EXPECT_EQ(area().pixel(2, kHeight - 2), kWhite);
}

TEST_F(WholeSheet, CutWhitensTheWholeSheet)
{
    session_.cutMap();
    EXPECT_EQ(map(), Raster(kWidth, kHeight));
}

// Between the lines at 1000 and 1100 along y 1000, far beyond the view: the probes
// find them, where a plain session's stop at the view's edge.
TEST_F(WholeSheet, ElevationProbesReachTheWholeSheet)
{
    session_.document().polyline = Polyline::through(std::vector<Point>{{1025, 1000}, {1175, 1000}});
    // Start: 24 steps back to 1001, 75 on to 1100: 75/99. End: 25 on to 1200, 74
    // back to 1101: 74/99. One line entered at 1100, less one: 149/99 intervals.
    EXPECT_EQ(session_.elevationText(), "15.1");
    Session plain;
    plain.document().map = map();
    plain.document().polyline = session_.document().polyline;
    EXPECT_NE(plain.elevationText(), "15.1") << "a plain session's probes stop at the view";
}

// A plain session opens the same scan and prepares its view only.
TEST_F(WholeSheet, APlainSessionPreparesTheViewOnly)
{
    Session plain;
    plain.openMap(folder_.path("scan.bmp"));
    EXPECT_EQ(plain.document().map.pixel(2000, 1999), kBrownInk);
    EXPECT_EQ(plain.document().area.pixel(1600, 1501), kWhite);
}

// Strokes join successive pointer positions with lines in the workbench, and leave
// separate squares in a plain session.
TEST(JoinedStrokes, LeaveNoGapsInAFastDrag)
{
    for (const bool workbench : {true, false}) {
        Session session(workbench ? SessionOptions::workbench() : SessionOptions{});
        session.mapTools().select(MapTool::Pen);
        session.mapTools().press({10, 10});
        session.mapTools().move({100, 10});
        session.mapTools().release({100, 10});
        const Raster& map = session.document().map;
        EXPECT_EQ(map.pixel(50, 9), workbench ? kBlack : kWhite) << workbench;
        EXPECT_EQ(map.pixel(99, 10), kBlack);

        session.areaTools().select(AreaTool::Pen);
        session.areaTools().press({10, 100});
        session.areaTools().move({10, 300});
        session.areaTools().release({10, 300});
        EXPECT_EQ(session.document().area.pixel(9, 200), workbench ? kBlack : kWhite) << workbench;
    }
}

} // namespace
} // namespace tarvelo
