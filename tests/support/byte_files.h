#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvelo::test {

using Bytes = std::vector<std::uint8_t>;

// A whole file's bytes; throws when it cannot be read.
Bytes fileBytes(const std::string& path);

// Writes the bytes as the whole file; throws when it cannot be written.
void writeFileBytes(const std::string& path, const Bytes& bytes);

} // namespace tarvelo::test
