/*
 * Registers the picture commands. Each one reads an image, changes the raster as one tool of the
 * desktop program does, and writes the result. Options bind into a small struct held by a
 * shared_ptr, which the callback captures and reads only when the command runs. addTransform and
 * addViewTransform turn any in-place pass into an IN OUT command, the second choosing between
 * kViewExtent and the whole raster; prepare and fill have their own arguments. Reading and the
 * pass run before any write, so if either throws, no output is written.
 */
#include "cli/commands.h"

#include "cli/command_line.h"
#include "cli/file_names.h"
#include "cli/help_format.h"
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

// wholeSheet is read only by commands registered through addViewTransform.
struct InOut {
    std::string in;
    std::string out;
    bool wholeSheet = false;
};

constexpr char kWholeSheetHelp[] = "表示範囲（左上の 633 x 393）だけでなく、作業台と\n"
                                  "同じように画像全体を処理します";
constexpr char kInHelp[] = "読む画像";
constexpr char kOutHelp[] = "書く画像";

// IN and OUT, both required.
void addInOut(CLI::App& command, InOut& files)
{
    // Positionals are matched in the order they are added, so IN is taken before OUT.
    command.add_option("IN", files.in, kInHelp)->required()->type_name(kFileType);
    command.add_option("OUT", files.out, kOutHelp)->required()->type_name(kFileType);
}

// IN OUT: read, change in place, write.
void addTransform(CLI::App& tool, const std::string& name, const std::string& description, void (*transform)(Raster&))
{
    // The command is named and described by the caller; the help texts below say which tool each
    // one mirrors.
    auto* command = tool.add_subcommand(name, description);
    auto files = std::make_shared<InOut>();
    addInOut(*command, *files);
    // transform is a plain function pointer and is captured by value alongside the shared files.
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
    addInOut(*command, *files);
    command->callback([files, transform] {
        Raster raster = readPictureFile(files->in);
        // With --whole-sheet the pass covers the raster's own extent, e.g. all of a 1000 x 800
        // picture; without it, only kViewExtent, the top-left 633 x 393 area named in the help.
        transform(raster, files->wholeSheet ? raster.extent() : kViewExtent);
        writePictureFile(raster, files->out);
    });
}

// outMap and outArea must name different files; the callback checks this before reading anything.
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
    auto* command = tool.add_subcommand("prepare", "画像を開く: 開くときと同じように、MAP から\n"
                                                   "白地に黒の線画（OUT_MAP）と、赤インクを黒で\n"
                                                   "表した範囲の画像（OUT_AREA）を作ります");
    auto files = std::make_shared<PrepareFiles>();
    command->add_flag("--whole-sheet", files->wholeSheet, kWholeSheetHelp);
    command->add_option("MAP", files->map, "スキャンした地図")->required()->type_name(kFileType);
    command->add_option("OUT_MAP", files->outMap, "書く、下処理した地図")->required()->type_name(kFileType);
    command->add_option("OUT_AREA", files->outArea, "書く、範囲の画像")->required()->type_name(kFileType);
    command->callback([files] {
        // Checked before the map is read, so a clash costs no decode and ends as a usage error
        // rather than a failed write.
        if (nameSameFile(files->outMap, files->outArea))
            throw UsageError("OUT_MAP and OUT_AREA name the same file: " + files->outArea);
        SessionOptions options;
        options.wholeSheet = files->wholeSheet;
        // openMap performs the opening; afterwards the document holds both the prepared map and
        // the area.
        Session session(options);
        session.openMap(files->map);
        const Document& opened = session.document();
        // Both outputs refer to rasters in the session's document, which stays alive until the
        // writes below finish.
        const PictureOutput outputs[] = {{opened.map, files->outMap}, {opened.area, files->outArea}};
        writePictureFiles(outputs);
    });
}

// X and Y are kept as text and parsed with parseInteger in the callback, not by CLI11.
struct FillArguments {
    std::string x;
    std::string y;
    InOut files;
};

// The area window's fill tool: black from (X, Y), bounded by black.
void addFill(CLI::App& tool)
{
    auto* command = tool.add_subcommand("fill", "塗りつぶし: 範囲面積ウィンドウの塗りつぶしと\n"
                                                "同じように、X Y から黒で囲まれたところまでを\n"
                                                "黒く塗ります");
    auto arguments = std::make_shared<FillArguments>();
    command->add_option("X", arguments->x, "クリックの列（左からの画素の位置）")->required()->type_name(kIntegerType);
    command->add_option("Y", arguments->y, "クリックの行（上からの画素の位置）")->required()->type_name(kIntegerType);
    addInOut(*command, arguments->files);
    command->callback([arguments] {
        // The coordinates are parsed before IN is read, so a bad number fails without decoding the
        // picture.
        const Point start{parseInteger(arguments->x), parseInteger(arguments->y)};
        Raster raster = readPictureFile(arguments->files.in);
        borderFill(raster, start);
        writePictureFile(raster, arguments->files.out);
    });
}

} // namespace

// Registration order here is the order the commands are added to the tool.
void addPictureCommands(CLI::App& tool)
{
    addTransform(tool, "clear-points",
                 "点指定解除: 画像全体で、点の指定の黄緑の線\n"
                 "（緑が 100 を超える画素）を白にします",
                 clearGuideLines);
    addPrepare(tool);
    addFill(tool);
    // thin has no --whole-sheet: it always goes over the whole picture.
    addTransform(tool, "thin", "細くする: 画像全体の黒い線を幅 1 画素の線にします", thinLines);
    addViewTransform(tool, "thicken-map", "太くする: 地図の暗い線を表示範囲の中で\n"
                                          "1 画素太くします",
                     thickenMapLines);
    addViewTransform(tool, "thicken-area", "太くする: 範囲の画像の暗い部分を表示範囲の\n"
                                           "中で 1 画素広げます",
                     thickenAreaLines);
}

} // namespace tarvelo::cli
