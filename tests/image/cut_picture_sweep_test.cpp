// Every cut point of a small picture of each format: the cut file is refused, or
// (where only bytes the picture does not need were lost) decodes exactly as the
// whole one. A JPEG cut anywhere and mended with an end-of-image marker likewise.
// Thousands of decodes: left to the deep test run by the "Sweep" in its name.

#include "hostile_pictures.h"
#include "image/picture_file.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "raster/draw.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tarvelo {
namespace {

using test::PictureBytes;

Raster sweptMap()
{
    Raster map(64, 40);
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            map.setPixel(x, y, (x * 3 + y * 5) % 17 == 0 ? rgb(90, 60, 40) : rgb(250, 248, 240 - (x + y) % 40));
    fillRect(map, 10, 12, 50, 14, rgb(220, 30, 30));
    return map;
}

struct SweepCase {
    const char* name;
    std::function<PictureBytes(const Raster&)> write;
    bool endMarkerAfterCut; // a JPEG mended after its cut
};

void PrintTo(const SweepCase& c, std::ostream* os)
{
    *os << c.name;
}

// 200 colours in a pattern: GIF codes of many values, 0x3B among the bytes.
Raster manyColours(const Raster&)
{
    Raster map(100, 80);
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            const int i = (x * 7 + y * 13) % 200;
            map.setPixel(x, y, rgb(i, 255 - i, i / 2));
        }
    return map;
}

const SweepCase kSweeps[] = {
    {"Png", [](const Raster& r) { return test::writtenByQt(r, "png"); }, false},
    {"Gif", test::gifOf, false},
    {"GifOfManyColours", [](const Raster& r) { return test::gifOf(manyColours(r)); }, false},
    {"TiffLzw", [](const Raster& r) { return test::lzwTiff(r); }, false},
    {"TiffDirectoryFirst", test::tiffWithDirectoryFirst, false},
    {"WebpLossy", [](const Raster& r) { return test::writtenByQt(r, "webp", 80); }, false},
    {"WebpLossless", [](const Raster& r) { return test::writtenByQt(r, "webp", 100); }, false},
    {"Jpeg", [](const Raster& r) { return test::writtenByQt(r, "jpeg", 90); }, false},
    {"JpegMended", [](const Raster& r) { return test::writtenByQt(r, "jpeg", 90); }, true},
    {"ProgressiveJpegMended", [](const Raster& r) { return test::progressiveJpegWithScans(r, 10); }, true},
};

class CutPictureSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(CutPictureSweep, EveryCutIsRefusedOrDecodesAsTheWhole)
{
    const Raster map = sweptMap();
    const PictureBytes whole = GetParam().write(map);
    const Raster expected = decodePicture(std::as_bytes(std::span(whole)));
    int accepted = 0;
    for (std::size_t kept = 0; kept < whole.size(); ++kept) {
        const PictureBytes cut = GetParam().endMarkerAfterCut
                                   ? test::cutWithEndMarker(whole, kept)
                                   : PictureBytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept));
        try {
            const Raster got = decodePicture(std::as_bytes(std::span(cut)));
            ASSERT_EQ(got, expected) << "a cut after " << kept << " of " << whole.size() << " bytes was accepted";
            ++accepted;
        } catch (const Error& e) {
            ASSERT_EQ(std::string(e.what()), messages::kInvalidBitmap) << "kept " << kept;
        }
    }
    RecordProperty("cuts decoding as the whole", accepted);
}

INSTANTIATE_TEST_SUITE_P(Formats, CutPictureSweep, testing::ValuesIn(kSweeps),
                         [](const testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvelo
