#pragma once

#include "windows/start_mode.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tarvelo {

// What a run was asked for on its command line.
struct StartOptions {
    StartMode mode = StartMode::Plain;
    // A map to open once the windows are up, as Open does (a desktop's "open with").
    QString mapPath;
};

// What the command line says to do: start with `start`, or end at once with
// `exitCode` after printing the two texts (--help and --version: 0; an unknown
// option or more than one map: 2).
struct CommandLineOutcome {
    std::optional<StartOptions> start;
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

// `arguments` as the program received them, the program's name first;
// `executableDir` is where the help page is looked for.
CommandLineOutcome readCommandLine(const QStringList& arguments, const QString& executableDir);

} // namespace tarvelo
