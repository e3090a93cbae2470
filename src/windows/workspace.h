#pragma once

#include "raster/geometry.h"
#include "session/session.h"
#include "windows/start_mode.h"

#include <QMetaType>
#include <QObject>

namespace tarvelo {

class AreaWindow;
class SettingsDialog;

// What lives for the whole run: the measurement session and the windows that show
// and edit it. A command that changes a raster says here which part, and the view
// of that raster repaints it; no window repaints another.
class Workspace : public QObject {
    Q_OBJECT
public:
    explicit Workspace(StartMode mode = StartMode::Plain) : session(sessionOptionsFor(mode)), mode(mode) {}

    Session session;
    const StartMode mode;
    AreaWindow* areaWindow = nullptr;
    SettingsDialog* settingsDialog = nullptr;

    // Undo and redo the last change to either raster, whichever window asks.
    void undo();
    void redo();
    // The whole of a raster changed (a new map, a pass over all of it).
    void mapReplaced() { emit mapChanged(wholeOf(session.document().map)); }
    void areaReplaced() { emit areaChanged(wholeOf(session.document().area)); }

signals:
    void mapChanged(tarvelo::Rect changed);
    void areaChanged(tarvelo::Rect changed);
    // The settings dialog or the calibration stored new settings.
    void settingsChanged();

private:
    static Rect wholeOf(const Raster& raster) { return {0, 0, raster.width(), raster.height()}; }
    void showSwap(const std::optional<UndoHistory::Swapped>& swapped);
};

} // namespace tarvelo

Q_DECLARE_METATYPE(tarvelo::Rect)
