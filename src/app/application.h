#pragma once

#include "windows/workspace.h"

#include <memory>

namespace tarvelo {

class MapWindow;

// The three windows, made in their start-up order: the area window first (it is
// the main window: closing it ends the run), then the hidden settings dialog, then
// the map window in front.
class Application {
public:
    explicit Application(StartMode mode = StartMode::Plain);
    ~Application();

    Workspace& workspace() { return workspace_; }
    MapWindow& mapWindow() { return *mapWindow_; }
    AreaWindow& areaWindow() { return *areaWindow_; }
    SettingsDialog& settingsDialog() { return *settingsDialog_; }
    void show();
    // Opens a map as Open does; what fails is shown in the error box.
    void openMap(const QString& path);

private:
    Workspace workspace_;
    std::unique_ptr<AreaWindow> areaWindow_;
    std::unique_ptr<SettingsDialog> settingsDialog_;
    std::unique_ptr<MapWindow> mapWindow_;
};

// Application-wide set-up that comes before any window: title, font, quitting, and
// Qt's own dialogs in Japanese like the rest of the interface.
void prepareApplication();

} // namespace tarvelo
