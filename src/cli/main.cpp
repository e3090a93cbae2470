// tarvelo-raster: the batch front end over the same core as the desktop program.

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/help_format.h"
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

constexpr char kAbout[] = "tarvelo-raster: Tarvelo の計測と画像ファイルの処理をシェルから行います。";
constexpr char kFooter[] =
    "画像は BMP・PNG・TIFF・JPEG・GIF・WebP を読みます。書く画像は 24 ビットの\n"
    "BMP で、名前が .png で終わるときは PNG です。数値は設定ファイルと同じように\n"
    "読みます。エラーのときはプログラムのメッセージを表示して 1 で、コマンドライン\n"
    "が合わないときは 2 で終わります。";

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
    tarvelo::cli::useJapaneseHelp(tool, std::string("tarvelo-raster ") + TARVELO_VERSION);
    tool.require_subcommand(1);
    tarvelo::cli::addPictureCommands(tool);
    tarvelo::cli::addMeasurementCommands(tool);
    tarvelo::cli::addMeasureCommand(tool);
    // Set after the commands, which would each repeat it: it speaks of them all.
    tool.footer(kFooter);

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
