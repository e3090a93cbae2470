#pragma once

#include "platform/error.h"
#include "platform/messages.h"
#include "windows/ui_seams.h"

#include <QObject>
#include <QString>

#include <exception>
#include <new>
#include <utility>

class QWidget;

namespace tarvelo {

// Shows an error as the message box of the application does.
void showCommandError(QWidget* parent, const std::string& message);

// Runs a command at the UI boundary: whatever it throws is shown in the error box
// and the run goes on. No exception ever reaches Qt's event loop.
template <typename Command>
void runCommand(QWidget* parent, Command&& command)
{
    try {
        std::forward<Command>(command)();
    } catch (const Error& e) {
        showCommandError(parent, e.what());
    } catch (const std::bad_alloc&) {
        showCommandError(parent, std::string(messages::kOutOfMemory));
    } catch (const std::exception& e) {
        showCommandError(parent, e.what());
    }
}

// The one way a control starts a command: `signal` of `sender` runs `handler` of
// `owner` through runCommand. The signal's arguments (a checked state) are dropped.
template <typename Sender, typename Signal, typename Owner>
void connectCommand(Sender* sender, Signal signal, Owner* owner, void (Owner::*handler)())
{
    QObject::connect(sender, signal, owner, [owner, handler] { runCommand(owner, [&] { (owner->*handler)(); }); });
}

// The same for a signal whose one argument the handler takes (a point of an image view).
template <typename Sender, typename Owner, typename Argument>
void connectCommand(Sender* sender, void (Sender::*signal)(Argument), Owner* owner, void (Owner::*handler)(Argument))
{
    QObject::connect(sender, signal, owner,
                     [owner, handler](Argument argument) { runCommand(owner, [&] { (owner->*handler)(argument); }); });
}

// Shows the hourglass until the scope ends, however it ends.
class BusyCursor {
public:
    BusyCursor() { uiSeams().showHourglass(); }
    ~BusyCursor() { uiSeams().restoreCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace tarvelo
