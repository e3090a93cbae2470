#pragma once

#include "platform/file_input.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

// Where a part of a file lies, in bytes.
struct ByteRange {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

inline constexpr std::size_t kScannedKeys = 3;

// What one pass over a large settings file learns, in bounded memory: the values
// ProfileText would give for the keys of one section, where that section lies,
// where the file's last line starts and the line end that added lines take.
struct ProfileScan {
    std::array<std::optional<std::string>, kScannedKeys> values;
    std::optional<ByteRange> section; // from its header line to the next section's
    std::uint64_t lastLineStart = 0;
    std::string newline = "\n";
};

// A line longer than this keeps only its beginning: no section or key name is
// that long, and a value cut there is no number (its text ends in "…").
inline constexpr std::size_t kLongestKeptLine = std::size_t{1} << 16;

// Reads the file a buffer at a time, splitting lines exactly as ProfileText does.
// Throws FileError when the file cannot be read.
ProfileScan scanProfile(const FileInput& file, std::string_view section,
                        const std::array<std::string_view, kScannedKeys>& keys);

} // namespace tarvelo
