// Reading and writing a full map sheet as a 24-bit BMP, each as a ratio to the
// plain read loop over the same raster.
#include "contour_map.h"

#include "image/bmp_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace tarvelo::bench {
namespace {

// Names TARVELO_SHEET_BMP when set: the sheet is then written there and kept, for
// bench/peak_memory.sh to run the command-line tool on.
constexpr char kKeptSheetVariable[] = "TARVELO_SHEET_BMP";

std::string benchFile(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("tarvelo-bench-") + std::to_string(::getpid())
                                                      + "-" + name))
        .string();
}

// Seconds per operation, beside the ratio.
void reportSeconds(benchmark::State& state, double totalSeconds)
{
    state.counters["seconds"] = totalSeconds / static_cast<double>(state.iterations());
}

// The file is in the page cache, as a file just saved or opened twice is: the
// decoder's own cost, not the disk's.
void BM_ReadBmpFile(benchmark::State& state)
{
    const Raster map = contourMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string file = benchFile("read.bmp");
    writeBmpFile(map, file);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Raster loaded = readBmpFile(file);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(loaded.data());
    }
    std::remove(file.c_str());
    reportSeconds(state, seconds);
    reportReadLoopRatio(state, map, static_cast<double>(map.width()) * map.height());
}

// A save as the program makes one: scratch file, sync, rename.
void BM_WriteBmpFile(benchmark::State& state)
{
    const Raster map = contourMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const char* kept = std::getenv(kKeptSheetVariable);
    const std::string file = kept ? std::string(kept) : benchFile("write.bmp");
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        writeBmpFile(map, file);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (!kept)
        std::remove(file.c_str());
    reportSeconds(state, seconds);
    reportReadLoopRatio(state, map, static_cast<double>(map.width()) * map.height());
}

// The same bytes into a device: the encoding and the write calls without the
// disk, the sync or the rename.
void BM_WriteBmpIntoDevice(benchmark::State& state)
{
    const Raster map = contourMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        writeBmpFile(map, "/dev/null");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportSeconds(state, seconds);
    reportReadLoopRatio(state, map, static_cast<double>(map.width()) * map.height());
}

void sheetSize(benchmark::internal::Benchmark* b)
{
    b->Args({8000, 6000})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadBmpFile)->Apply(sheetSize);
BENCHMARK(BM_WriteBmpFile)->Apply(sheetSize);
BENCHMARK(BM_WriteBmpIntoDevice)->Apply(sheetSize);

} // namespace
} // namespace tarvelo::bench
