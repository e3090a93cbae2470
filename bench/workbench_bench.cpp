// The workbench as a user meets it, in the offscreen window system: opening a full
// sheet up to the first paint of both windows, against the batch tool preparing the
// same file (`tarvelo-raster prepare --whole-sheet`, a process of its own, timed in
// the same run); and a press in the area window, against a memory copy of the area
// raster.
#include "app/application.h"
#include "contour_map.h"
#include "image/bmp_file.h"
#include "session/session.h"
#include "windows/area_window.h"
#include "windows/map_window.h"
#include "windows/sheet_view.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace tarvelo::bench {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A temporary folder holding the sheet as a BMP file, written once per size.
class SheetFile {
public:
    SheetFile(int width, int height)
    {
        path_ = dir_.filePath(QStringLiteral("sheet-%1x%2.bmp").arg(width).arg(height));
        writeBmpFile(contourMap(width, height), path_.toStdString());
    }
    const QString& path() const { return path_; }
    QString scratch(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString path_;
};

// Seconds the batch tool takes to prepare the sheet over the whole sheet.
double batchPrepareSeconds(const SheetFile& sheet)
{
    const Clock::time_point start = Clock::now();
    QProcess tool;
    tool.start(QStringLiteral(TARVELO_CLI),
               {QStringLiteral("prepare"), QStringLiteral("--whole-sheet"), sheet.path(),
                sheet.scratch(QStringLiteral("map.bmp")), sheet.scratch(QStringLiteral("area.bmp"))});
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
        return 0;
    return secondsSince(start);
}

void paintBoth(Application& application)
{
    application.mapWindow().sheetView->repaint();
    application.areaWindow().sheetView->repaint();
}

// Open up to the first paint of both views, as ratio "x_batch_prepare" to the batch
// tool's whole-sheet preparation of the same file.
void BM_WorkbenchOpen(benchmark::State& state)
{
    const SheetFile sheet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Application application(StartMode::Workbench);
    application.show();
    QApplication::processEvents();

    double openSeconds = 0;
    double batchSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        application.openMap(sheet.path());
        paintBoth(application);
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        openSeconds += seconds;
        batchSeconds += batchPrepareSeconds(sheet);
    }
    const Raster& map = application.workspace().session.document().map;
    if (map.width() != state.range(0) || map.height() != state.range(1)) {
        state.SkipWithError("the workbench did not open the sheet");
        return;
    }
    if (batchSeconds <= 0) {
        state.SkipWithError("tarvelo-raster prepare --whole-sheet failed");
        return;
    }
    state.counters["x_batch_prepare"] = openSeconds / batchSeconds;
    state.counters["batch_seconds"] = batchSeconds / static_cast<double>(state.iterations());
}

BENCHMARK(BM_WorkbenchOpen)->Args({8000, 6000})->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A press in the area window (the copy it keeps and the clipboard's offer), as
// ratio "x_memory_copy" to a plain copy of the area raster's bytes.
void BM_AreaPress(benchmark::State& state)
{
    const SheetFile sheet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Application application(StartMode::Workbench);
    application.show();
    application.openMap(sheet.path());
    QApplication::processEvents();
    const Raster& area = application.workspace().session.document().area;
    const std::size_t bytes = static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height())
                              * sizeof(*area.data());
    std::vector<unsigned char> copy(bytes);

    double pressSeconds = 0;
    double copySeconds = 0;
    // Each press is followed by a release that paints a pen square, outside the time.
    application.areaWindow().selectPenTool();
    // The first press after an open makes its copy in new memory; it is reported
    // beside a copy of the raster into new memory ("x_first_to_new_copy"). Later
    // presses write over that copy.
    Clock::time_point start = Clock::now();
    application.areaWindow().viewPressed(Point{0, 0});
    const double firstSeconds = secondsSince(start);
    application.areaWindow().viewReleased(Point{0, 0});
    start = Clock::now();
    {
        const Raster newCopy(area);
        benchmark::DoNotOptimize(newCopy.data());
    }
    state.counters["x_first_to_new_copy"] = firstSeconds / secondsSince(start);

    for (auto _ : state) {
        start = Clock::now();
        application.areaWindow().viewPressed(Point{0, 0});
        const double seconds = secondsSince(start);
        application.areaWindow().viewReleased(Point{0, 0});
        state.SetIterationTime(seconds);
        pressSeconds += seconds;

        start = Clock::now();
        std::memcpy(copy.data(), area.data(), bytes);
        benchmark::DoNotOptimize(copy.data());
        copySeconds += secondsSince(start);
    }
    state.counters["x_memory_copy"] = pressSeconds / copySeconds;
}

BENCHMARK(BM_AreaPress)->Args({9000, 7000})->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvelo::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings file goes to a test folder, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication qtApplication(argc, argv);
    tarvelo::prepareApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
