// The workbench's peak memory with a full sheet open, as a ratio to one raster:
// opening the sheet and painting both views, a press and fill in the area window,
// thickening the map, zooming through every step, and undoing and redoing each
// change. Prints the process's peak resident set before the sheet and after it.
//
//   tarvelo-workbench-memory SHEET.bmp
#include "app/application.h"
#include "session/session.h"
#include "windows/area_window.h"
#include "windows/map_window.h"
#include "windows/sheet_view.h"
#include "windows/workspace.h"

#include <QApplication>
#include <QStandardPaths>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#define TARVELO_HAS_RUSAGE 1
#endif

#include <cstdio>

namespace {

// The process's peak resident set so far, in bytes (Linux reports kibibytes; macOS
// bytes); 0 where the system does not say.
double peakBytes()
{
#ifdef TARVELO_HAS_RUSAGE
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
#ifdef __APPLE__
    return static_cast<double>(usage.ru_maxrss);
#else
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
#endif
#else
    return 0;
#endif
}

void paintBoth(tarvelo::Application& application)
{
    application.mapWindow().sheetView->repaint();
    application.areaWindow().sheetView->repaint();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: tarvelo-workbench-memory SHEET.bmp\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication qtApplication(argc, argv);
    tarvelo::prepareApplication();
    tarvelo::Application application(tarvelo::StartMode::Workbench);
    application.show();
    QApplication::processEvents();
    const double before = peakBytes();

    application.openMap(QString::fromLocal8Bit(argv[1]));
    paintBoth(application);
    const double opened = peakBytes();

    tarvelo::Workspace& workspace = application.workspace();
    const tarvelo::Raster& map = workspace.session.document().map;
    const double rasterBytes = static_cast<double>(map.width()) * map.height() * sizeof(*map.data());
    application.areaWindow().viewPressed(tarvelo::Point{map.width() / 2, map.height() / 2});
    application.areaWindow().viewReleased(tarvelo::Point{map.width() / 2, map.height() / 2});
    application.mapWindow().thickenLines();
    tarvelo::SheetView& view = *application.mapWindow().sheetView;
    view.zoomToActualSize();
    paintBoth(application);
    for (int step = 0; step < 12; ++step) {
        view.zoomIn();
        paintBoth(application);
    }
    view.zoomToFit();
    paintBoth(application);
    for (int step = 0; step < 2; ++step)
        workspace.undo();
    for (int step = 0; step < 2; ++step)
        workspace.redo();
    paintBoth(application);
    QApplication::processEvents();
    const double worked = peakBytes();

    constexpr double kMiB = 1024.0 * 1024.0;
    std::printf("one raster      %8.1f MiB\n", rasterBytes / kMiB);
    std::printf("before the map  %8.1f MiB\n", before / kMiB);
    std::printf("opened, painted %8.1f MiB  %.2f x one raster (%.2f x above the start)\n", opened / kMiB,
                opened / rasterBytes, (opened - before) / rasterBytes);
    std::printf("after the work  %8.1f MiB  %.2f x one raster (%.2f x above the start)\n", worked / kMiB,
                worked / rasterBytes, (worked - before) / rasterBytes);
    return 0;
}
