/*
 * Creates a uniquely named folder under the system temporary folder and deletes it with all it
 * holds on destruction. Owner permissions are restored first so that folders a test made read-only
 * still go. Paths are returned as UTF-8.
 */
#include "temp_folder.h"

#include <random>
#include <stdexcept>
#include <system_error>

namespace tarvelo::test {

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;

} // namespace

std::string utf8(const fs::path& path)
{
    // The char8_t text is copied byte for byte into a std::string.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

TempFolder::TempFolder(const std::string& prefix)
{
    std::random_device random;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / (prefix + "-" + std::to_string(random()));
        // create_directory returns false when the name already exists, and the loop then tries
        // another random name. Other failures throw filesystem_error.
        if (fs::create_directory(candidate)) {
            folder_ = candidate;
            return;
        }
    }
    throw std::runtime_error("no fresh temporary folder for " + prefix);
}

TempFolder::~TempFolder()
{
    // The error_code overloads keep the destructor from throwing; any failure is ignored.
    std::error_code ignored;
    for (auto entry = fs::recursive_directory_iterator(folder_, ignored); entry != fs::recursive_directory_iterator();
         entry.increment(ignored))
        if (!entry->is_symlink(ignored))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    // The iterator never visits the folder itself, so it gets its permissions separately.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
}

std::string TempFolder::path(const std::string& name) const
{
    // Joined with '/' directly, not through path concatenation.
    return utf8(folder_) + "/" + name;
}

std::set<std::string> TempFolder::entries() const
{
    std::set<std::string> names;
    // directory_iterator never yields "." or "..", and it throws if the folder cannot be read.
    for (const auto& entry : fs::directory_iterator(folder_))
        names.insert(utf8(entry.path().filename()));
    return names;
}

} // namespace tarvelo::test
