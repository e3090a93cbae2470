#pragma once

#include "windows/settings_dialog.h"
#include "windows/area_window.h"
#include "windows/map_window.h"
#include "windows/workspace.h"
#include "windows/ui_seams.h"

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace tarvelo::test {

// Replaces every seam with a recorder: errors and information boxes are collected,
// file dialogs answer from queues (an empty queue cancels), the browser launch is
// recorded. Restores the real seams when destroyed.
class RecordingSeams {
public:
    RecordingSeams();
    ~RecordingSeams();

    // The errors shown so far, which a test expected; the fixture's teardown then
    // finds none left over.
    QStringList takeErrors();

    QStringList errors;
    QStringList informationTexts;
    QStringList openAnswers;
    QStringList openFilters; // as each open dialog was given them
    QStringList saveAnswers;
    QList<QUrl> launchedUrls;
    bool launchSucceeds = true;
    int beeps = 0;
    int screenDepth = 32;
    int hourglassDepth = 0; // shown minus restored: 0 when every command put it back
    int hourglassShown = 0;
    // 縮尺の較正: the lengths asked about, and the resolution answered (none: cancel).
    QList<double> calibratedPixels;
    std::optional<double> calibrationAnswer;

private:
    UiSeams saved_;
};

// A temporary configuration folder for the settings file, set before any window
// reads it, so no test touches the real one.
class TemporaryConfig {
public:
    TemporaryConfig();
    QString settingsPath() const;
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// The three windows made in their start-up order, without showing them.
struct Windows {
    explicit Windows(StartMode mode = StartMode::Plain);
    ~Windows();
    Workspace workspace;
    std::unique_ptr<AreaWindow> areaWindow;
    std::unique_ptr<SettingsDialog> settingsDialog;
    std::unique_ptr<MapWindow> mapWindow;
};

// Everything a window test runs in, made in the order the windows need it: the
// temporary configuration, the recording seams, then the windows, with the map and
// area windows shown. Torn down in the reverse order, so the windows close on the
// recording seams and the temporary configuration. Held in a std::optional and
// emplaced in init(), the last test's session is gone before the next one's starts,
// even when a check in cleanup() failed before its reset.
struct WindowSession {
    explicit WindowSession(StartMode mode = StartMode::Plain);
    // Fails the test when an error was shown that it did not take, or a command
    // left the hourglass standing.
    ~WindowSession();
    Raster& map() { return windows.workspace.session.document().map; }
    Raster& area() { return windows.workspace.session.document().area; }

    TemporaryConfig config;
    RecordingSeams seams;
    Windows windows;
};

// The base of a window test: each test function runs in a fresh WindowSession with
// an empty clipboard, made before it and torn down after it (before the next one's
// is made, even when a check failed part way).
class WindowTest : public QObject {
    Q_OBJECT
protected:
    explicit WindowTest(StartMode mode = StartMode::Plain) : mode_(mode) {}

    MapWindow& mapWindow() { return *ui->windows.mapWindow; }
    AreaWindow& areaWindow() { return *ui->windows.areaWindow; }
    // A test's own set-up, once its session is made.
    virtual void prepare() {}

    std::optional<WindowSession> ui;

private slots:
    void init();
    void cleanup();

private:
    StartMode mode_;
};

// Mouse drags on an image view, as a user makes them (press, moves, release).
void drag(QWidget* view, QPoint from, QPoint to);
void click(QWidget* view, QPoint at);

} // namespace tarvelo::test
