// What a zoomable view of a full sheet costs to paint: a 1280 × 1024 viewport over
// the 8000 × 6000 contour map at every zoom, a pen segment, and the first paint after
// a map is opened (which makes the reduction the fit zoom shows). Each is reported in
// milliseconds and as a ratio to a yardstick timed in the same run: a memory copy of
// the viewport's bytes for the paints, the read loop over the sheet for the reduction.

#include "contour_map.h"

#include "image/sheet_picture.h"
#include "raster/draw.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace tarvelo::bench {
namespace {

constexpr int kSheetWidth = 8000;
constexpr int kSheetHeight = 6000;
constexpr int kViewportWidth = 1280;
constexpr int kViewportHeight = 1024;
constexpr QRgb kBackground = 0xFFA0A0A0;
// A zoom argument of 0 stands for fit-to-window.
constexpr int kFitZoom = 0;

// Made once for all the benchmarks here: generating it takes longer than they do.
const Raster& sheet()
{
    static const Raster map = contourMap(kSheetWidth, kSheetHeight);
    return map;
}

double zoomOf(const benchmark::State& state)
{
    constexpr double kPercent = 100;
    if (state.range(0) == kFitZoom)
        return std::min(static_cast<double>(kViewportWidth) / kSheetWidth,
                        static_cast<double>(kViewportHeight) / kSheetHeight);
    return static_cast<double>(state.range(0)) / kPercent;
}

// The middle of the sheet in view; a sheet narrower than the viewport is centred in
// it, which is a negative scroll.
QPoint centredScroll(double zoom)
{
    const double contentWidth = kSheetWidth * zoom;
    const double contentHeight = kSheetHeight * zoom;
    return {static_cast<int>(std::lround((contentWidth - kViewportWidth) / 2)),
            static_cast<int>(std::lround((contentHeight - kViewportHeight) / 2))};
}

// Seconds for one memory copy of the viewport's bytes, the best of a few.
double viewportCopySeconds()
{
    constexpr int kRepeats = 20;
    const std::size_t pixels = static_cast<std::size_t>(kViewportWidth) * kViewportHeight;
    std::vector<StoredPixel> from(pixels, kStoredWhite);
    std::vector<StoredPixel> to(pixels);
    double best = 1e300;
    for (int i = 0; i < kRepeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), pixels * sizeof(StoredPixel));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void reportMilliseconds(benchmark::State& state, double totalSeconds)
{
    constexpr double kMilliseconds = 1e3;
    state.counters["ms"] = totalSeconds * kMilliseconds / static_cast<double>(state.iterations());
}

void reportViewportCopyRatio(benchmark::State& state)
{
    const double yardstick = viewportCopySeconds();
    state.counters["copy_ms"] = yardstick * 1e3;
    state.counters["x_viewport_copy"] = benchmark::Counter(
        yardstick, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void reportCacheShare(benchmark::State& state, const SheetPicture& picture)
{
    const double sheetBytes = static_cast<double>(kSheetWidth) * kSheetHeight * sizeof(StoredPixel);
    state.counters["cache_of_sheet"] = static_cast<double>(picture.cachedBytes()) / sheetBytes;
}

// A paint of the whole viewport with the zoom's reduction already made: a scroll or
// a window brought to the front.
void BM_RenderViewport(benchmark::State& state)
{
    const double zoom = zoomOf(state);
    const QPoint scroll = centredScroll(zoom);
    SheetPicture picture(sheet());
    QImage target(kViewportWidth, kViewportHeight, QImage::Format_RGB32);
    picture.render(target, target.rect(), scroll, zoom, kBackground);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        picture.render(target, target.rect(), scroll, zoom, kBackground);
        benchmark::DoNotOptimize(target.constBits());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportMilliseconds(state, seconds);
    reportViewportCopyRatio(state);
    reportCacheShare(state, picture);
}
BENCHMARK(BM_RenderViewport)->Arg(kFitZoom)->Arg(25)->Arg(50)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

// The viewport rectangle that shows the raster pixels of `rect`.
QRect exposedBy(Rect rect, QPoint scroll, double zoom)
{
    const int left = static_cast<int>(std::floor(rect.left * zoom)) - scroll.x();
    const int top = static_cast<int>(std::floor(rect.top * zoom)) - scroll.y();
    const int right = static_cast<int>(std::ceil(rect.right * zoom)) - scroll.x();
    const int bottom = static_cast<int>(std::ceil(rect.bottom * zoom)) - scroll.y();
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// One segment of a pen stroke near the middle of the view: the line drawn, the kept
// reductions brought up to date, and its rectangle repainted.
void BM_PenSegment(benchmark::State& state)
{
    constexpr int kSegment = 6;   // pixels a pointer move covers at a drawing pace
    constexpr int kStepsAcross = 40;
    const double zoom = zoomOf(state);
    const QPoint scroll = centredScroll(zoom);
    Raster raster = sheet();
    SheetPicture picture(raster);
    QImage target(kViewportWidth, kViewportHeight, QImage::Format_RGB32);
    picture.render(target, target.rect(), scroll, zoom, kBackground);

    const Point middle{kSheetWidth / 2, kSheetHeight / 2};
    int step = 0;
    double seconds = 0;
    for (auto _ : state) {
        const Point from{middle.x + (step % kStepsAcross) * kSegment, middle.y + (step % 7)};
        const Point to{from.x + kSegment, from.y + 3};
        const Pen pen{step / kStepsAcross % 2 == 0 ? kBlack : kWhite};
        ++step;
        const auto start = std::chrono::steady_clock::now();
        drawLine(raster, from, to, pen);
        const Rect changed = spanOf(from, to);
        picture.changed(changed);
        picture.render(target, exposedBy(changed, scroll, zoom), scroll, zoom, kBackground);
        benchmark::DoNotOptimize(target.constBits());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportMilliseconds(state, seconds);
    reportViewportCopyRatio(state);
}
BENCHMARK(BM_PenSegment)->Arg(kFitZoom)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// The first paint after a map is opened: the reduction the zoom needs is made from the
// whole sheet, then the viewport painted from it. At the fit zoom this counts into the
// time to open a map.
void BM_FirstRenderAfterReset(benchmark::State& state)
{
    const double zoom = zoomOf(state);
    const QPoint scroll = centredScroll(zoom);
    SheetPicture picture(sheet());
    QImage target(kViewportWidth, kViewportHeight, QImage::Format_RGB32);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        picture.reset();
        picture.render(target, target.rect(), scroll, zoom, kBackground);
        benchmark::DoNotOptimize(target.constBits());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportMilliseconds(state, seconds);
    reportReadLoopRatio(state, sheet(), static_cast<double>(kSheetWidth) * kSheetHeight);
    reportCacheShare(state, picture);
}
BENCHMARK(BM_FirstRenderAfterReset)->Arg(kFitZoom)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvelo::bench
