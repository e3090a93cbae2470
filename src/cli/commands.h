#pragma once

namespace CLI {
class App;
}

namespace tarvelo::cli {

// Each adds its subcommands to the tool. A subcommand does its work when the
// command line has been read: it prints its result on standard output, or throws
// (Error, UsageError) for main() to report.

// clear-points, prepare, fill, thin, thicken-map, thicken-area: read a picture,
// change it as the windows' commands do, write the result.
void addPictureCommands(CLI::App& tool);

// area, slope, elevation: one result, printed as its box shows it.
void addMeasurementCommands(CLI::App& tool);

// measure: a whole measurement as a user makes it in the windows.
void addMeasureCommand(CLI::App& tool);

} // namespace tarvelo::cli
