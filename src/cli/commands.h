#pragma once

#include "cli/command_line.h"
#include "raster/raster.h"

#include <string>
#include <vector>

namespace tarvelo::cli {

// Each command takes the arguments after its name, writes its result to standard
// output and returns the exit code; errors are thrown (Error, UsageError).
using Command = int (*)(const std::vector<std::string>& args);

// IN.bmp OUT.bmp: read, change in place, write. The commands that only run one
// pass over a raster are this with their pass.
int transformBmp(const std::vector<std::string>& args, void (*transform)(Raster&));

int clearPointsCommand(const std::vector<std::string>& args);
int prepareCommand(const std::vector<std::string>& args);
int fillCommand(const std::vector<std::string>& args);
int areaCommand(const std::vector<std::string>& args);
int slopeCommand(const std::vector<std::string>& args);
int thinCommand(const std::vector<std::string>& args);
int thickenMapCommand(const std::vector<std::string>& args);
int thickenAreaCommand(const std::vector<std::string>& args);
int elevationCommand(const std::vector<std::string>& args);

} // namespace tarvelo::cli
