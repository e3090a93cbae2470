#include "cli/commands.h"

#include "cli/command_line.h"
#include "cli/file_names.h"
#include "image/picture_file.h"
#include "raster/border_fill.h"
#include "raster/clear.h"
#include "raster/thicken.h"
#include "raster/thin.h"
#include "session/session.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace tarvelo::cli {

namespace {

struct InOut {
    std::string in;
    std::string out;
    bool wholeSheet = false;
};

constexpr char kWholeSheetHelp[] =
    "work on the whole picture, as the workbench does, not only its top-left 633 x 393";

// IN OUT: read, change in place, write.
void addTransform(CLI::App& tool, const std::string& name, const std::string& description, void (*transform)(Raster&))
{
    auto* command = tool.add_subcommand(name, description);
    auto files = std::make_shared<InOut>();
    command->add_option("IN", files->in, "the picture to read")->required();
    command->add_option("OUT", files->out, "the picture to write")->required();
    command->callback([files, transform] {
        Raster raster = readPictureFile(files->in);
        transform(raster);
        writePictureFile(raster, files->out);
    });
}

// The same for a pass limited to the view, which --whole-sheet widens to the picture.
void addViewTransform(CLI::App& tool, const std::string& name, const std::string& description,
                      void (*transform)(Raster&, Extent))
{
    auto* command = tool.add_subcommand(name, description);
    auto files = std::make_shared<InOut>();
    command->add_flag("--whole-sheet", files->wholeSheet, kWholeSheetHelp);
    command->add_option("IN", files->in, "the picture to read")->required();
    command->add_option("OUT", files->out, "the picture to write")->required();
    command->callback([files, transform] {
        Raster raster = readPictureFile(files->in);
        transform(raster, files->wholeSheet ? raster.extent() : kViewExtent);
        writePictureFile(raster, files->out);
    });
}

struct PrepareFiles {
    std::string map;
    std::string outMap;
    std::string outArea;
    bool wholeSheet = false;
};

// Open: the map as loaded, the area taking its size from a fresh white one, then
// the preparation pass over the view. The two results are written both or neither,
// so a failed second one leaves the first target (often the map read) as it was.
void addPrepare(CLI::App& tool)
{
    auto* command = tool.add_subcommand(
        "prepare", "画像を開く: MAP as black line work on white and the black mask of its red ink, as Open makes them");
    auto files = std::make_shared<PrepareFiles>();
    command->add_flag("--whole-sheet", files->wholeSheet, kWholeSheetHelp);
    command->add_option("MAP", files->map, "the scanned map")->required();
    command->add_option("OUT_MAP", files->outMap, "the prepared map")->required();
    command->add_option("OUT_AREA", files->outArea, "the area raster")->required();
    command->callback([files] {
        if (nameSameFile(files->outMap, files->outArea))
            throw UsageError("OUT_MAP and OUT_AREA name the same file: " + files->outArea);
        SessionOptions options;
        options.wholeSheet = files->wholeSheet;
        Session session(options);
        session.openMap(files->map);
        const Document& opened = session.document();
        const PictureOutput outputs[] = {{opened.map, files->outMap}, {opened.area, files->outArea}};
        writePictureFiles(outputs);
    });
}

struct FillArguments {
    std::string x;
    std::string y;
    InOut files;
};

// The area window's fill tool: black from (X, Y), bounded by black.
void addFill(CLI::App& tool)
{
    auto* command = tool.add_subcommand("fill", "塗りつぶし: black from X Y up to black, as the area window's fill");
    auto arguments = std::make_shared<FillArguments>();
    command->add_option("X", arguments->x, "column of the click")->required();
    command->add_option("Y", arguments->y, "row of the click")->required();
    command->add_option("IN", arguments->files.in, "the picture to read")->required();
    command->add_option("OUT", arguments->files.out, "the picture to write")->required();
    command->callback([arguments] {
        const Point start{parseInteger(arguments->x), parseInteger(arguments->y)};
        Raster raster = readPictureFile(arguments->files.in);
        borderFill(raster, start);
        writePictureFile(raster, arguments->files.out);
    });
}

} // namespace

void addPictureCommands(CLI::App& tool)
{
    addTransform(tool, "clear-points", "点指定解除: whiten the lime segment lines (green above 100) of the whole picture",
                 clearGuideLines);
    addPrepare(tool);
    addFill(tool);
    addTransform(tool, "thin", "細くする: thin the black strokes of the whole picture to one-pixel lines", thinLines);
    addViewTransform(tool, "thicken-map", "太くする: grow the map's dark line work by one pixel, in the view",
                     thickenMapLines);
    addViewTransform(tool, "thicken-area", "太くする: grow the area raster's dark region by one pixel, in the view",
                     thickenAreaLines);
}

} // namespace tarvelo::cli
