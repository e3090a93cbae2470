/*
 * Reads and writes whole files as raw bytes for tests. Binary mode keeps line endings unchanged,
 * and any failure throws std::runtime_error naming the path.
 */
#include "byte_files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tarvelo::test {

Bytes fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // The two stream-buffer iterators copy every byte up to end of file, so an empty file gives an
    // empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The check comes after the write, so a failed open and a short write both throw.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace tarvelo::test
