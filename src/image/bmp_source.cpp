/*
 * Reads each chunk into the single reusable buffer, so a returned view lasts only until the next
 * call. A short read means kInvalidBitmap.
 */
#include "image/bmp_source.h"

#include "platform/error.h"
#include "platform/messages.h"

#include <string>

namespace tarvelo {

std::span<const std::uint8_t> FileBmpSource::bytes(std::uint64_t offset, std::size_t count)
{
    const std::span<std::uint8_t> chunk(buffer_.data(), count);
    if (file_.readAt(offset, std::as_writable_bytes(chunk)) != count)
        throw Error(std::string(messages::kInvalidBitmap));
    return chunk;
}

} // namespace tarvelo
