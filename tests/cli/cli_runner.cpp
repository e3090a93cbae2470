/*
 * Runs the tarvelo-raster binary for gtest fixtures and collects its exit code, standard output
 * and standard error. SetUp names a per-test folder and, beside it, a standard-error file, both
 * under the system temporary directory, and TearDown removes them, so SetUp must have run before
 * any run call. run and runInShell both build the command text in commandLine and hand it to
 * capture. commandLine sets the C locale, adds the NAME=VALUE settings and an optional launcher,
 * quotes every word, and sends standard error to the file. capture runs the text through popen,
 * reads standard output from the pipe, then reads the file once the process has ended.
 */
#include "cli_runner.h"

#include "image/bmp_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tarvelo::test {

namespace fs = std::filesystem;

namespace {

// Reads every byte of the file; a file that cannot be opened gives an empty string, since the
// stream yields nothing.
std::string fileText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

void CliTest::SetUp()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two processes running the same test from sharing a folder.
    std::string name = std::string("tarvelo-cli-") + std::to_string(::getpid()) + "-" + test->test_suite_name()
                     + "-" + test->name();
    // Parameterised tests have slashes in their names; the folder is one level.
    std::replace(name.begin(), name.end(), '/', '-');
    folder_ = fs::temp_directory_path() / name;
    // The capture file sits beside the folder, not inside it, so listings of the folder never show
    // it.
    errorCapture_ = fs::temp_directory_path() / (name + ".stderr");
    fs::create_directories(folder_);
}

void CliTest::TearDown()
{
    fs::remove_all(folder_);
    fs::remove(errorCapture_);
}

std::string CliTest::save(const Raster& raster, const std::string& name) const
{
    const std::string file = path(name);
    writeBmpFile(raster, file);
    return file;
}

std::string CliTest::quoted(const std::string& arg)
{
    // Wraps the text in single quotes and turns each quote inside into '\'' (close, escaped quote,
    // reopen); for example it's becomes 'it'\''s'.
    std::string text = "'";
    for (char c : arg)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

CliRun CliTest::run(const std::vector<std::string>& args, const std::vector<std::string>& environment) const
{
    return capture(commandLine(args, environment));
}

CliRun CliTest::runInShell(const std::string& before, const std::vector<std::string>& args,
                           const std::string& redirect) const
{
    // before runs in the same shell, so a limit it sets holds for the tool. redirect follows the
    // standard-error redirection; when it is empty, standard output still reaches the pipe.
    return capture(before + "; " + commandLine(args, {}) + " " + redirect);
}

std::string CliTest::commandLine(const std::vector<std::string>& args, const std::vector<std::string>& environment) const
{
    std::string command = "LC_ALL=C ";
    // The name stays bare, or the shell would take the setting for a command.
    for (const std::string& setting : environment) {
        const auto equals = setting.find('=');
        // Only the value is quoted: SCALE=1 2 becomes SCALE='1 2', which the shell still reads as
        // a setting.
        command += setting.substr(0, equals + 1) + quoted(setting.substr(equals + 1)) + " ";
    }
    // A memory checker run over the tool (scripts/test sets it) is named here; its
    // own exit code for what it finds fails the test.
    if (const char* launcher = std::getenv("TARVELO_CLI_LAUNCHER"))
        command += std::string(launcher) + " ";
    command += quoted(TARVELO_CLI);
    for (const std::string& arg : args)
        command += " " + quoted(arg);
    // Each run overwrites the capture file, so err holds only this run's messages.
    return command + " 2>" + quoted(errorCapture_.string());
}

CliRun CliTest::capture(const std::string& command) const
{
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("popen failed");
    CliRun result{};
    char buffer[256];
    // The loop ends when fread returns 0 at end of output.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status. A process ended by a signal has no exit code and reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The file is read only after pclose, once the tool can no longer write to it.
    result.err = fileText(errorCapture_);
    return result;
}

} // namespace tarvelo::test
