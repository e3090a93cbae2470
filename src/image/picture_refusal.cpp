#include "image/picture_refusal.h"

#include "image/bmp_file.h"
#include "platform/error.h"
#include "platform/messages.h"

#include <string>

namespace tarvelo {

void refuseDamaged()
{
    throw Error(std::string(messages::kInvalidBitmap));
}

void refuseTooLarge()
{
    throw Error(std::string(messages::kOutOfMemory));
}

void refuseStoppedDecoder(const std::exception_ptr& thrown, bool outOfMemory)
{
    if (thrown)
        std::rethrow_exception(thrown);
    if (outOfMemory)
        refuseTooLarge();
    refuseDamaged();
}

void requireAllowedSize(std::uint64_t width, std::uint64_t height)
{
    // Both sides fit in 32 bits in every format read here, so the product cannot wrap.
    if (width * height > static_cast<std::uint64_t>(kMaxImagePixels))
        refuseTooLarge();
}

} // namespace tarvelo
