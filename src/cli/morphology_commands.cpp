/*
 * Three commands, each handing transformBmp one pass (thinLines, thickenMapLines or
 * thickenAreaLines) to apply to a BMP read from disk and written back.
 */
#include "cli/commands.h"

#include "raster/thicken.h"
#include "raster/thin.h"

namespace tarvelo::cli {

int thinCommand(const std::vector<std::string>& args)
{
    return transformBmp(args, thinLines);
}

int thickenMapCommand(const std::vector<std::string>& args)
{
    return transformBmp(args, thickenMapLines);
}

int thickenAreaCommand(const std::vector<std::string>& args)
{
    return transformBmp(args, thickenAreaLines);
}

} // namespace tarvelo::cli
