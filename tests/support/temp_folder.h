#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace tarvelo::test {

// The path as UTF-8 bytes, as the platform level takes paths on every system.
std::string utf8(const std::filesystem::path& path);

// A fresh folder under the system's temporary folder, removed with all it holds
// (write permission given back first) when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // The UTF-8 path of `name` inside the folder.
    std::string path(const std::string& name) const;
    // Every name in the folder, hidden ones too, as UTF-8.
    std::set<std::string> entries() const;

private:
    std::filesystem::path folder_;
};

} // namespace tarvelo::test
