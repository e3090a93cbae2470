#include "cli/file_names.h"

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

} // namespace

bool nameSameFile(const std::string& first, const std::string& second)
{
    std::error_code error;
    if (fs::equivalent(first, second, error) && !error)
        return true;
    return resolved(first) == resolved(second);
}

} // namespace tarvelo::cli
