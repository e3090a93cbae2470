#include "cli/commands.h"

#include "image/bmp_file.h"
#include "raster/thicken.h"
#include "raster/thin.h"

namespace tarvelo::cli {

namespace {

// IN.bmp OUT.bmp: read, change in place, write.
int transformBmp(const std::vector<std::string>& args, void (*transform)(Raster&))
{
    const Arguments arguments(args, {});
    arguments.expectPositional(2);
    Raster raster = readBmpFile(arguments.positional()[0]);
    transform(raster);
    writeBmpFile(raster, arguments.positional()[1]);
    return 0;
}

} // namespace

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
