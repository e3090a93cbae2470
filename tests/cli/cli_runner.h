#pragma once

#include "raster/raster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarvelo::test {

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// A test of the tarvelo-raster binary: each test gets a fresh folder of its own,
// removed afterwards.
class CliTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& folder() const { return folder_; }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // Writes the raster as a BMP in the test's folder and gives its path.
    std::string save(const Raster& raster, const std::string& name) const;

    // Runs tarvelo-raster in the C locale, so numbers use '.'; gives the exit code
    // and what it wrote to standard output and standard error. Nothing is left in
    // the test's folder by the capture itself. `environment` holds NAME=VALUE
    // settings for the run. $TARVELO_CLI_LAUNCHER, when set, is put before the
    // tool (a memory checker).
    CliRun run(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) const;

    // As run, with `before` given to the shell first (a limit: "ulimit -f 1") and
    // standard output sent where `redirect` says (">> log"; empty: captured).
    CliRun runInShell(const std::string& before, const std::vector<std::string>& args,
                      const std::string& redirect) const;

    // The argument as one shell word, whatever it holds.
    static std::string quoted(const std::string& arg);

private:
    std::string commandLine(const std::vector<std::string>& args, const std::vector<std::string>& environment) const;
    CliRun capture(const std::string& command) const;

    std::filesystem::path folder_;
    std::filesystem::path errorCapture_;
};

} // namespace tarvelo::test
