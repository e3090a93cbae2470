#pragma once

#include "windows/session.h"

#include <memory>

namespace tarvelo {

// The three windows, made in their start-up order: the area window first (it is
// the main window: closing it ends the run), then the hidden settings dialog, then
// the map window in front.
class Application {
public:
    // `allCommands` offers the commands that a plain start leaves disabled.
    explicit Application(bool allCommands = false);
    ~Application();

    Session& session() { return session_; }
    void show();
    // Opens a map as Open does; what fails is shown in the error box.
    void openMap(const QString& path);

private:
    Session session_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm1> form1_;
};

// Application-wide set-up that comes before any window: title, font, quitting, and
// Qt's own dialogs in Japanese like the rest of the interface.
void prepareApplication();

} // namespace tarvelo
