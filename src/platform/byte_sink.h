#pragma once

#include <cstddef>
#include <span>

namespace tarvelo {

// Where the bytes of an encoded picture go: a file being written, or memory.
class ByteSink {
public:
    virtual void write(std::span<const std::byte> bytes) = 0;

protected:
    ~ByteSink() = default;
};

} // namespace tarvelo
