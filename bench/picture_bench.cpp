// Reading a full map sheet from each compressed format the maps open from, as a
// ratio to the plain read loop over the same raster. TARVELO_SHEET_PICTURES=DIR
// keeps the sheet in each format as DIR/sheet.EXT, and the hostile pictures at
// their full size as DIR/hostile-*.EXT, for bench/peak_memory.sh.
#include "contour_map.h"

#include "hostile_pictures.h"
#include "image/picture_file.h"
#include "picture_bytes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace tarvelo::bench {
namespace {

constexpr char kKeptPicturesVariable[] = "TARVELO_SHEET_PICTURES";

struct SheetFormat {
    const char* extension;
    test::PictureBytes (*write)(const Raster&);
};

// As scanners and the programs after them write a sheet.
const SheetFormat kFormats[] = {
    {"png", [](const Raster& r) { return test::writtenByQt(r, "png"); }},
    {"jpg", [](const Raster& r) { return test::writtenByQt(r, "jpeg", 90); }},
    {"tif", [](const Raster& r) { return test::writtenByQt(r, "tiff"); }},
    {"gif", test::gifOf},
    {"webp", [](const Raster& r) { return test::writtenByQt(r, "webp", 90); }},
};

std::string sheetFile(const char* extension)
{
    if (const char* kept = std::getenv(kKeptPicturesVariable))
        return (std::filesystem::path(kept) / (std::string("sheet.") + extension)).string();
    return (std::filesystem::temp_directory_path()
            / ("tarvelo-bench-" + std::to_string(::getpid()) + "-sheet." + extension))
        .string();
}

// The file is in the page cache, as a file just saved or opened twice is: the
// decoder's own cost, not the disk's.
void BM_ReadPictureFile(benchmark::State& state)
{
    const SheetFormat& format = kFormats[state.range(2)];
    const Raster map = contourMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string file = sheetFile(format.extension);
    test::writeFileBytes(file, format.write(map));
    state.SetLabel(format.extension);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Raster loaded = readPictureFile(file);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(loaded.data());
    }
    if (!std::getenv(kKeptPicturesVariable))
        std::remove(file.c_str());
    state.counters["seconds"] = seconds / static_cast<double>(state.iterations());
    reportReadLoopRatio(state, map, static_cast<double>(map.width()) * map.height());
}

void sheetInEveryFormat(benchmark::internal::Benchmark* b)
{
    for (int format = 0; format < static_cast<int>(std::size(kFormats)); ++format)
        b->Args({8000, 6000, format});
    b->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_ReadPictureFile)->Apply(sheetInEveryFormat);

// The hostile pictures at the sizes that cost minutes and gigabytes before their
// structure was walked; written when TARVELO_SHEET_PICTURES names a folder.
void BM_KeepHostilePictures(benchmark::State& state)
{
    const char* kept = std::getenv(kKeptPicturesVariable);
    for (auto _ : state) {
        if (!kept)
            continue;
        const std::filesystem::path folder(kept);
        const auto keep = [&](const char* name, const test::PictureBytes& bytes) {
            test::writeFileBytes((folder / name).string(), bytes);
        };
        test::PictureBytes text;
        for (int chunk = 0; chunk < 100; ++chunk) {
            const test::PictureBytes one = test::compressedTextChunk(8'000'000);
            text.insert(text.end(), one.begin(), one.end());
        }
        keep("hostile-text-chunks.png", test::withChunksBeforeEnd(test::writtenByQt(Raster(1, 1), "png"), text));
        keep("hostile-scans.jpg", test::progressiveJpegWithScans(Raster(4000, 4000), 2000));
        keep("hostile-no-scan.jpg", test::jpegFrameWithoutScan(12000, 12000));
        keep("hostile-screen.gif", test::gifScreenWithDot(12000, 12000));
        const Raster map = contourMap(2000, 1500);
        const test::PictureBytes jpeg = test::writtenByQt(map, "jpeg", 90);
        keep("hostile-cut-mended.jpg", test::cutWithEndMarker(jpeg, jpeg.size() / 2));
        keep("hostile-bad-codes.tif", test::lzwTiffWithBadCodes(map));
        keep("hostile-packbits.tif", test::tiffWithOverrunningPackBits());
    }
}

BENCHMARK(BM_KeepHostilePictures)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvelo::bench
