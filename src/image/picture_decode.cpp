/*
 * Chooses a decoder from the picture's first bytes, not its name, and turns memory failures into
 * the too-large refusal. decodeByContent tries the BMP, PNG, JPEG, GIF, TIFF and WebP signatures
 * in that order. PNG, JPEG and GIF are walked for structure before their decoder runs, and content
 * matching no signature is refused as damaged.
 */
#include "image/picture_decode.h"

#include "image/bmp_decode.h"
#include "image/gif_decode.h"
#include "image/jpeg_decode.h"
#include "image/jpeg_structure.h"
#include "image/picture_refusal.h"
#include "image/png_decode.h"
#include "image/png_structure.h"
#include "image/tiff_decode.h"
#include "image/webp_decode.h"

#include <array>
#include <new>
#include <stdexcept>
#include <vector>

namespace tarvelo {

namespace {

constexpr char kBmpSignature[] = "BM";

// The BMP decoder reads its bytes a bounded chunk at a time.
class PictureBmpSource final : public BmpSource {
public:
    // Every request is served from this one buffer, so a count must stay within chunkLimit.
    static constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

    explicit PictureBmpSource(const PictureSource& source) : source_(source), buffer_(kChunkBytes) {}

    std::uint64_t size() const override { return source_.size(); }
    std::size_t chunkLimit() const override { return kChunkBytes; }
    std::span<const std::uint8_t> bytes(std::uint64_t offset, std::size_t count) override
    {
        const std::span<std::uint8_t> chunk(buffer_.data(), count);
        // A short read means the source ended before the requested bytes, so the picture is
        // damaged. The returned span is only good until the next call, since the buffer is reused.
        if (source_.readAt(offset, std::as_writable_bytes(chunk)) != count)
            refuseDamaged();
        return chunk;
    }

private:
    const PictureSource& source_;
    std::vector<std::uint8_t> buffer_;
};

bool isBmp(const PictureSource& source)
{
    std::array<std::byte, 2> head{};
    return source.readAt(0, head) == head.size() && head[0] == std::byte{kBmpSignature[0]}
        && head[1] == std::byte{kBmpSignature[1]};
}

Raster decodeByContent(const PictureSource& source)
{
    if (isBmp(source)) {
        PictureBmpSource bmp(source);
        return decodeBmp(bmp);
    }
    if (isPng(source)) {
        walkPng(source);
        return decodePng(source);
    }
    if (isJpeg(source)) {
        walkJpeg(source);
        return decodeJpeg(source);
    }
    if (isGif(source))
        return decodeGif(source, walkGif(source));
    if (isTiff(source))
        return decodeTiff(source);
    if (isWebp(source))
        return decodeWebp(source);
    // No signature matched, and the extension is never used as a fallback.
    refuseDamaged();
}

} // namespace

Raster decodePictureSource(const PictureSource& source)
{
    try {
        return decodeByContent(source);
    } catch (const std::bad_alloc&) {
        refuseTooLarge();
    } catch (const std::length_error&) {
        refuseTooLarge();
    }
}

} // namespace tarvelo
