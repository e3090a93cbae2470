#include "cli/commands.h"

#include "cli/file_names.h"
#include "image/bmp_file.h"
#include "raster/border_fill.h"
#include "raster/geometry.h"
#include "raster/prepare.h"

namespace tarvelo::cli {

// Open: the map as loaded, the area taking its size from a fresh white one, then
// the preparation pass over the view. The two results are written both or
// neither, so a failed second one leaves the first target (often the map read)
// as it was.
int prepareCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {});
    arguments.expectPositional(3);
    const auto& paths = arguments.positional();
    if (nameSameFile(paths[1], paths[2]))
        throw UsageError("OUT_MAP and OUT_AREA name the same file: " + paths[2]);
    Raster map = readBmpFile(paths[0]);
    Raster area(kInitialWidth, kInitialHeight, kWhite);
    area.resize(map.width(), map.height(), kWhite);
    prepareView(map, area);
    const BmpOutput outputs[] = {{map, paths[1]}, {area, paths[2]}};
    writeBmpFiles(outputs);
    return 0;
}

// The area window's fill tool: black from (X, Y), bounded by black.
int fillCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {});
    arguments.expectPositional(4);
    const auto& positional = arguments.positional();
    const Point start{parseInteger(positional[0]), parseInteger(positional[1])};
    Raster raster = readBmpFile(positional[2]);
    borderFill(raster, start, kBlack);
    writeBmpFile(raster, positional[3]);
    return 0;
}

} // namespace tarvelo::cli
