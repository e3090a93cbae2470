/*
 * clear-points: transformBmp applies clearGuideLines to the picture, and its result is the exit
 * status.
 */
#include "cli/commands.h"

#include "raster/clear.h"

namespace tarvelo::cli {

int clearPointsCommand(const std::vector<std::string>& args)
{
    return transformBmp(args, clearGuideLines);
}

} // namespace tarvelo::cli
