#include "cli/commands.h"

#include "image/bmp_file.h"
#include "raster/clear.h"

namespace tarvelo::cli {

int clearPointsCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {});
    arguments.expectPositional(2);
    Raster map = readBmpFile(arguments.positional()[0]);
    clearGuideLines(map);
    writeBmpFile(map, arguments.positional()[1]);
    return 0;
}

} // namespace tarvelo::cli
