// Opening a map without a window: the step the map window's Open and tarvelo-raster
// prepare both run.

#include "image/bmp_file.h"
#include "platform/error.h"
#include "raster/draw.h"
#include "raster/geometry.h"
#include "raster/prepare.h"
#include "session/session.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

class OpenMap : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("tarvelo-open-map-" + std::to_string(::getpid()) + "-"
                                               + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

private:
    fs::path folder_;
};

// A scan wider than the view: the area takes its size, white but for the mask of
// the view (nothing drawn on the area before stays), and the view of both is
// prepared from the scan as loaded.
TEST_F(OpenMap, LoadsSizesTheAreaAndPreparesTheView)
{
    Raster scan(kViewWidth + 40, 50, rgb(200, 150, 0));
    scan.setPixel(3, 3, rgb(255, 0, 0));
    scan.setPixel(kInitialWidth + 2, 5, rgb(255, 0, 0));
    writeBmpFile(scan, path("scan.bmp"));
    Session session;
    session.document().area = Raster(kInitialWidth, kInitialHeight, kBlack);

    session.openMap(path("scan.bmp"));
    const Raster& map = session.document().map;
    const Raster& area = session.document().area;

    Raster expectedMap = scan;
    Raster expectedArea(scan.width(), scan.height());
    prepareScan(expectedMap, expectedArea);
    EXPECT_EQ(area.pixel(kViewWidth - 1, 49), kBlack);
    EXPECT_EQ(area.pixel(kViewWidth, 0), kWhite);
    EXPECT_EQ(map, expectedMap);
    EXPECT_EQ(area, expectedArea);
    EXPECT_EQ(area.pixel(kInitialWidth + 2, 5), kWhite);
    EXPECT_EQ(map.pixel(kInitialWidth + 2, 5), rgb(255, 0, 0));
}

// A whole-sheet session prepares the whole scan: the red beyond the view is masked too.
TEST_F(OpenMap, AWholeSheetSessionPreparesEveryPixel)
{
    Raster scan(kViewWidth + 40, kViewHeight + 10, kWhite);
    scan.setPixel(kViewWidth + 20, kViewHeight + 5, rgb(255, 0, 0));
    scan.setPixel(kViewWidth + 21, kViewHeight + 5, rgb(90, 90, 90));
    writeBmpFile(scan, path("scan.bmp"));
    Session session(SessionOptions::workbench());

    session.openMap(path("scan.bmp"));

    const Raster& map = session.document().map;
    const Raster& area = session.document().area;
    EXPECT_EQ(map.pixel(kViewWidth + 20, kViewHeight + 5), rgb(255, 0, 0));
    EXPECT_EQ(area.pixel(kViewWidth + 20, kViewHeight + 5), kBlack);
    EXPECT_EQ(map.pixel(kViewWidth + 21, kViewHeight + 5), kBlack);
    EXPECT_EQ(map.pixel(kViewWidth + 30, kViewHeight + 9), kWhite);
    EXPECT_EQ(area.pixel(kViewWidth + 30, kViewHeight + 9), kWhite);
}

TEST_F(OpenMap, LeftAsLoadedOnAPaletteDisplay)
{
    const Raster scan(30, 20, rgb(200, 150, 0));
    writeBmpFile(scan, path("scan.bmp"));
    Session session;
    session.openMap(path("scan.bmp"), MapPreparation::LeaveAsLoaded);
    EXPECT_EQ(session.document().map, scan);
    EXPECT_EQ(session.document().area, Raster(30, 20));
}

TEST_F(OpenMap, AFailedReadLeavesBothAsTheyWere)
{
    Session session;
    session.document().map = Raster(10, 10, kLime);
    session.document().area = Raster(12, 8, kBlack);
    EXPECT_THROW(session.openMap(path("missing.bmp")), Error);
    EXPECT_EQ(session.document().map, Raster(10, 10, kLime));
    EXPECT_EQ(session.document().area, Raster(12, 8, kBlack));
}

} // namespace
} // namespace tarvelo
