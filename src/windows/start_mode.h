#pragma once

#include "session/session_options.h"

namespace tarvelo {

// How a run was started: plain, as the program always shows itself; with every
// command offered (--all-commands); or as the workbench (--workbench), which offers
// every command and works on the whole sheet with the habits of a modern tool.
enum class StartMode { Plain, AllCommands, Workbench };

// Saving the map and the memo, the elevation estimate and the settings dialog.
constexpr bool offersAllCommands(StartMode mode)
{
    return mode != StartMode::Plain;
}

constexpr bool isWorkbench(StartMode mode)
{
    return mode == StartMode::Workbench;
}

inline SessionOptions sessionOptionsFor(StartMode mode)
{
    return isWorkbench(mode) ? SessionOptions::workbench() : SessionOptions{};
}

} // namespace tarvelo
