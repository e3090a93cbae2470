#pragma once

#include "raster/geometry.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tarvelo::cli {

// A command line that does not fit the command: main() prints the usage and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the command name, with `--name VALUE` options taken out.
// Anything after an option name is its value, so `--elevation -1250` works, and a
// lone "-20,50" is an argument, not an option.
class Arguments {
public:
    Arguments(std::vector<std::string> args, const std::vector<std::string>& optionNames);

    // A number given as `--name`, converted like a settings value; `fallback` when absent.
    double number(const std::string& name, double fallback) const;
    // The text given as `--name`, or nothing.
    const std::string* text(const std::string& name) const;

    const std::vector<std::string>& positional() const { return positional_; }
    // Exactly `count` positional arguments, or a UsageError.
    void expectPositional(std::size_t count) const;

private:
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<std::string> positional_;
};

// "X,Y" as a vertex; a UsageError when it is not two integers.
Point parseVertex(const std::string& text);
// An integer argument, or a UsageError.
int parseInteger(const std::string& text);

} // namespace tarvelo::cli
