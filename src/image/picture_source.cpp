/*
 * Reads picture bytes either from memory or through a buffered cursor. MemoryPictureSource copies
 * whatever lies at an offset. SourceReader keeps a position and a 64 KiB window of the source,
 * refilled from that position whenever a read needs bytes outside it. Every typed read goes
 * through bytes().
 */
#include "image/picture_source.h"

#include "image/picture_refusal.h"

#include <algorithm>
#include <cstring>

namespace tarvelo {

std::size_t MemoryPictureSource::readAt(std::uint64_t offset, std::span<std::byte> buffer) const
{
    if (offset >= bytes_.size())
        return 0;
    // Clamped to what is left: with 10 bytes held, a read at offset 8 into a 4-byte buffer copies
    // 2.
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), bytes_.size() - offset));
    std::memcpy(buffer.data(), bytes_.data() + offset, count);
    return count;
}

SourceReader::SourceReader(const PictureSource& source, std::uint64_t offset)
    : source_(source), position_(offset), buffer_(kBufferBytes), bufferStart_(offset)
{
}

void SourceReader::fill(std::size_t needed)
{
    const std::uint64_t held = bufferStart_ + bufferEnd_;
    // Served from the window when it covers every needed byte: a window at 0 holding 65536 bytes
    // serves 4 bytes at 65530, but 4 bytes at 65534 force a refill.
    if (position_ >= bufferStart_ && position_ + needed <= held)
        return;
    bufferStart_ = position_;
    bufferEnd_ = source_.readAt(position_, std::as_writable_bytes(std::span(buffer_)));
    // A refill asks for a whole buffer, so getting fewer bytes than needed means the source ended
    // too soon.
    if (bufferEnd_ < needed)
        refuseDamaged();
}

std::uint8_t SourceReader::byte()
{
    return bytes(1)[0];
}

std::uint16_t SourceReader::bigEndian16()
{
    const std::span<const std::uint8_t> b = bytes(2);
    return static_cast<std::uint16_t>(b[0] << 8 | b[1]);
}

std::uint32_t SourceReader::bigEndian32()
{
    const std::span<const std::uint8_t> b = bytes(4);
    return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16
         | static_cast<std::uint32_t>(b[2]) << 8 | b[3];
}

std::uint16_t SourceReader::littleEndian16()
{
    const std::span<const std::uint8_t> b = bytes(2);
    return static_cast<std::uint16_t>(b[1] << 8 | b[0]);
}

std::span<const std::uint8_t> SourceReader::bytes(std::size_t count)
{
    fill(count);
    // Points into buffer_, so a later read that refills the window leaves this span stale.
    const std::span<const std::uint8_t> held(buffer_.data() + (position_ - bufferStart_), count);
    position_ += count;
    return held;
}

std::span<const std::uint8_t> SourceReader::peek()
{
    fill(1);
    const std::size_t at = static_cast<std::size_t>(position_ - bufferStart_);
    return std::span<const std::uint8_t>(buffer_.data() + at, bufferEnd_ - at);
}

void SourceReader::skip(std::uint64_t count)
{
    // remaining() is zero at or beyond the end, so a skip exactly to the end is allowed and a skip
    // past it refuses.
    if (count > remaining())
        refuseDamaged();
    position_ += count;
}

} // namespace tarvelo
