// tarvelo-raster: the batch front end over the same core as the desktop program.

#include "cli/commands.h"
#include "platform/error.h"

#include "platform/messages.h"

#include <clocale>
#include <cstdio>
#include <string_view>

namespace {

using namespace tarvelo::cli;

struct Entry {
    std::string_view name;
    Command run;
    std::string_view usage;
};

constexpr Entry kCommands[] = {
    {"clear-points", clearPointsCommand, "clear-points IN.bmp OUT.bmp"},
    {"prepare", prepareCommand, "prepare MAP.bmp OUT_MAP.bmp OUT_AREA.bmp"},
    {"fill", fillCommand, "fill X Y IN.bmp OUT.bmp"},
    {"area", areaCommand, "area [--dpi D] [--scale S] AREA.bmp"},
    {"slope", slopeCommand, "slope [--dpi D] [--scale S] --elevation TEXT X0,Y0 X1,Y1 ..."},
    {"thin", thinCommand, "thin IN.bmp OUT.bmp"},
    {"thicken-map", thickenMapCommand, "thicken-map IN.bmp OUT.bmp"},
    {"thicken-area", thickenAreaCommand, "thicken-area IN.bmp OUT.bmp"},
    {"elevation", elevationCommand, "elevation [--itv I] MAP.bmp X0,Y0 X1,Y1 ..."},
};

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

int usage(const char* detail)
{
    if (detail && *detail)
        std::fprintf(stderr, "tarvelo-raster: %s\n", detail);
    std::fprintf(stderr, "usage:\n");
    for (const Entry& entry : kCommands)
        std::fprintf(stderr, "  tarvelo-raster %.*s\n", static_cast<int>(entry.usage.size()), entry.usage.data());
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_NUMERIC, "");

    if (argc < 2)
        return usage(nullptr);
    const std::string_view name = argv[1];
    for (const Entry& entry : kCommands) {
        if (entry.name != name)
            continue;
        try {
            return entry.run(std::vector<std::string>(argv + 2, argv + argc));
        } catch (const UsageError& e) {
            return usage(e.what());
        } catch (const tarvelo::Error& e) {
            std::fprintf(stderr, "%s\n", tarvelo::displayedMessage(e.what()).c_str());
            return kExitError;
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "%s\n",
                         tarvelo::displayedMessage(std::string(tarvelo::messages::kOutOfMemory)).c_str());
            return kExitError;
        }
    }
    return usage("unknown command");
}
