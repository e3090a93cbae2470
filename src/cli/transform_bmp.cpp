/*
 * Applies an in-place raster pass to a BMP: it expects two positional paths, reads the first,
 * transforms it and writes the second. It returns 0; failures throw.
 */
#include "cli/commands.h"

#include "image/bmp_file.h"

namespace tarvelo::cli {

int transformBmp(const std::vector<std::string>& args, void (*transform)(Raster&))
{
    const Arguments arguments(args, {});
    arguments.expectPositional(2);
    Raster raster = readBmpFile(arguments.positional()[0]);
    transform(raster);
    writeBmpFile(raster, arguments.positional()[1]);
    return 0;
}

} // namespace tarvelo::cli
