#pragma once

#include "platform/file_input.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace tarvelo {

// The bytes of a BMP, handed to the decoder a bounded chunk at a time.
class BmpSource {
public:
    virtual ~BmpSource() = default;

    virtual std::uint64_t size() const = 0;
    // The most bytes one call of bytes() may ask for; never below kBmpHeadBytes.
    virtual std::size_t chunkLimit() const = 0;
    // The `count` bytes at `offset`, which lie within size() and number at most
    // chunkLimit(); valid until the next call. Throws Error with
    // messages::kInvalidBitmap when they are no longer there (a file cut short
    // after it was opened), FileError when they cannot be read.
    virtual std::span<const std::uint8_t> bytes(std::uint64_t offset, std::size_t count) = 0;
};

// A BMP held in memory; its chunks are views, not copies.
class MemoryBmpSource final : public BmpSource {
public:
    explicit MemoryBmpSource(std::span<const std::uint8_t> bytes,
                             std::size_t chunkLimit = std::numeric_limits<std::size_t>::max())
        : bytes_(bytes), chunkLimit_(chunkLimit)
    {
    }

    std::uint64_t size() const override { return bytes_.size(); }
    std::size_t chunkLimit() const override { return chunkLimit_; }
    std::span<const std::uint8_t> bytes(std::uint64_t offset, std::size_t count) override
    {
        return bytes_.subspan(static_cast<std::size_t>(offset), count);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t chunkLimit_;
};

// A BMP file, read a chunk at a time into one buffer of kChunkBytes.
class FileBmpSource final : public BmpSource {
public:
    static constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

    explicit FileBmpSource(const FileInput& file) : file_(file), buffer_(kChunkBytes) {}

    std::uint64_t size() const override { return file_.size(); }
    std::size_t chunkLimit() const override { return kChunkBytes; }
    std::span<const std::uint8_t> bytes(std::uint64_t offset, std::size_t count) override;

private:
    const FileInput& file_;
    std::vector<std::uint8_t> buffer_;
};

} // namespace tarvelo
