#include "cli/file_names.h"

#include "platform/file_error.h"
#include "platform/file_output.h"

#include <filesystem>
#include <system_error>

namespace tarvelo::cli {

namespace {

namespace fs = std::filesystem;

fs::path resolved(const std::string& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error)
        return fs::path(path).lexically_normal();
    const fs::path canonical = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : canonical;
}

// The file the writer would write for `path`: its links followed as the writer
// follows them, so a dangling link and the file it names are one. A name whose
// links cannot be followed (a circle) is kept as given; writing to it fails.
std::string writtenFile(const std::string& path)
{
    try {
        return outputTarget(path);
    } catch (const FileError&) {
        return path;
    }
}

} // namespace

bool nameSameFile(const std::string& first, const std::string& second)
{
    const std::string firstFile = writtenFile(first);
    const std::string secondFile = writtenFile(second);
    std::error_code error;
    if (fs::equivalent(firstFile, secondFile, error) && !error)
        return true;
    return resolved(firstFile) == resolved(secondFile);
}

} // namespace tarvelo::cli
