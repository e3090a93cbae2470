// tarvelo-raster: the batch front end over the same core as the desktop program.

#include "cli/command_line.h"
#include "cli/commands.h"
#include "platform/error.h"
#include "platform/file_size_signal.h"
#include "platform/messages.h"

#include <CLI/CLI.hpp>

#include <clocale>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

constexpr char kAbout[] = "tarvelo-raster: Tarvelo's measurements and passes over picture files, from the shell.";
constexpr char kFooter[] =
    "Pictures are read as BMP, PNG, TIFF, JPEG, GIF or WebP; outputs are 24-bit BMP, or PNG for a\n"
    "name ending in .png. Numbers are read as the settings file reads them. Errors print the\n"
    "program's own message and exit 1; a command line that does not fit exits 2.";

int usageError(const std::string& reason)
{
    std::fprintf(stderr, "tarvelo-raster: %s\nusage: tarvelo-raster COMMAND ...; see tarvelo-raster --help\n",
                 reason.c_str());
    return kExitUsage;
}

int failure(const std::string& message)
{
    std::fprintf(stderr, "%s\n", tarvelo::displayedMessage(message).c_str());
    return kExitError;
}

} // namespace

int main(int argc, char** argv)
{
    // Numbers are read and written with the locale's decimal separator.
    std::setlocale(LC_NUMERIC, "");
    // An output over the file-size limit is then an error reported like any other.
    tarvelo::ignoreFileSizeSignal();

    CLI::App tool{kAbout, "tarvelo-raster"};
    tool.footer(kFooter);
    tool.set_version_flag("--version", std::string("tarvelo-raster ") + TARVELO_VERSION);
    tool.require_subcommand(1);
    tarvelo::cli::addPictureCommands(tool);
    tarvelo::cli::addMeasurementCommands(tool);
    tarvelo::cli::addMeasureCommand(tool);

    // CLI11 would only say that a command is required.
    if (argc > 1 && argv[1][0] != '-') {
        const std::string name = argv[1];
        const auto commands = tool.get_subcommands([&](const CLI::App* command) { return command->get_name() == name; });
        if (commands.empty())
            return usageError("unknown command " + name);
    }
    try {
        tool.parse(argc, argv);
        return 0;
    } catch (const CLI::ParseError& e) {
        // --help and --version end the parse the same way, with success.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return tool.exit(e);
        return usageError(e.what());
    } catch (const tarvelo::cli::UsageError& e) {
        return usageError(e.what());
    } catch (const tarvelo::Error& e) {
        return failure(e.what());
    } catch (const std::bad_alloc&) {
        return failure(std::string(tarvelo::messages::kOutOfMemory));
    } catch (const std::exception& e) {
        return failure(e.what());
    }
}
