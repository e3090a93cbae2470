#pragma once

#include "session/session.h"
#include "windows/start_mode.h"

#include <QObject>

namespace tarvelo {

class AreaWindow;
class SettingsDialog;

// What lives for the whole run: the measurement session and the windows that show
// and edit it. A command that changes a raster says so here, and the view of that
// raster repaints; no window repaints another.
class Workspace : public QObject {
    Q_OBJECT
public:
    explicit Workspace(StartMode mode = StartMode::Plain) : session(sessionOptionsFor(mode)), mode(mode) {}

    Session session;
    const StartMode mode;
    AreaWindow* areaWindow = nullptr;
    SettingsDialog* settingsDialog = nullptr;

signals:
    void mapChanged();
    void areaChanged();
};

} // namespace tarvelo
