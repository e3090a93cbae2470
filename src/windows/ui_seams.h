#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace tarvelo {

// Everything a command does that waits on the user or reaches outside the program
// goes through here, so tests replace it and never block on a modal window.
struct UiSeams {
    // The message box of an error: caption "Tarvelo", stop icon, one OK button.
    std::function<void(QWidget* parent, const QString& message)> showError;
    // A modal information box with one OK button (the about box).
    std::function<void(QWidget* parent, const QString& caption, const QString& text)> showInformation;
    // File dialogs: the chosen path as typed or picked, or an empty string when
    // cancelled. A default extension is the command's business (withDefaultExtension).
    std::function<QString(QWidget* parent, const QString& filter)> openFileName;
    std::function<QString(QWidget* parent, const QString& filter)> saveFileName;
    // Opens the URL in the default browser; false when the browser cannot be started.
    std::function<bool(const QUrl& url)> launchUrl;
    std::function<void()> beep;
    // 縮尺の較正: asks the ground length of a line of `pixels` on a map at 1 : `scale`,
    // and gives the scanner resolution it makes, or nothing when cancelled.
    std::function<std::optional<double>(QWidget* parent, double pixels, double scale)> askCalibratedDpi;
    // Bits per pixel of the screen; 8 means a palette display.
    std::function<int()> screenColourDepth;
    // The busy cursor; `restoreCursor` undoes one `showHourglass`.
    std::function<void()> showHourglass;
    std::function<void()> restoreCursor;
};

// The seams in force: the real dialogs unless a test replaced them.
UiSeams& uiSeams();

} // namespace tarvelo
