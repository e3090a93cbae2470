#pragma once

#include "platform/file_input.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvelo {

// The bytes of a picture, held in memory or read from a file at any offset, so a
// large file is walked and decoded without being held whole.
class PictureSource {
public:
    virtual ~PictureSource() = default;

    virtual std::uint64_t size() const = 0;
    // Copies the bytes at `offset` into `buffer`: all of them, fewer only where the
    // source ends. A file that can no longer be read throws FileError.
    virtual std::size_t readAt(std::uint64_t offset, std::span<std::byte> buffer) const = 0;
};

class MemoryPictureSource final : public PictureSource {
public:
    explicit MemoryPictureSource(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::uint64_t size() const override { return bytes_.size(); }
    std::size_t readAt(std::uint64_t offset, std::span<std::byte> buffer) const override;

private:
    std::span<const std::byte> bytes_;
};

class FilePictureSource final : public PictureSource {
public:
    explicit FilePictureSource(const FileInput& file) : file_(file) {}

    std::uint64_t size() const override { return file_.size(); }
    std::size_t readAt(std::uint64_t offset, std::span<std::byte> buffer) const override
    {
        return file_.readAt(offset, buffer);
    }

private:
    const FileInput& file_;
};

// Reads a source front to back through a buffer of its own. Every read that finds
// the source ended before the bytes it needs throws Error with
// messages::kInvalidBitmap: the picture is cut short.
class SourceReader {
public:
    explicit SourceReader(const PictureSource& source, std::uint64_t offset = 0);

    std::uint64_t position() const { return position_; }
    bool atEnd() const { return position_ >= source_.size(); }
    std::uint64_t remaining() const { return atEnd() ? 0 : source_.size() - position_; }

    std::uint8_t byte();
    std::uint16_t bigEndian16();
    std::uint32_t bigEndian32();
    std::uint16_t littleEndian16();
    // The next `count` bytes, valid until the next call; count at most kBufferBytes.
    std::span<const std::uint8_t> bytes(std::size_t count);
    void skip(std::uint64_t count);
    void seek(std::uint64_t position) { position_ = position; }
    // The bytes from here that the buffer holds, at least one; the position stays.
    std::span<const std::uint8_t> peek();

    static constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

private:
    void fill(std::size_t needed);

    const PictureSource& source_;
    std::uint64_t position_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t bufferStart_ = 0; // the source offset of buffer_[0]
    std::size_t bufferEnd_ = 0;     // bytes of buffer_ that hold data
};

} // namespace tarvelo
