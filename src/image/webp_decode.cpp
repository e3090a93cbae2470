/*
 * Checks a file for the RIFF/WEBP signature and decodes a WebP's first frame into a Raster. The
 * whole file is read into memory and parsed by the demuxer. The canvas size is checked before any
 * raster is allotted. The frame's bitstream is then decoded straight into the raster rows at the
 * frame's offset, and every failure goes through refuseTooLarge or refuseDamaged.
 */
#include "image/webp_decode.h"

#include "image/bmp_file.h"
#include "image/paper_white.h"
#include "image/picture_refusal.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace tarvelo {

namespace {

// The signature is "RIFF", a four-byte length, then the kind at offset 8.
constexpr std::size_t kSignatureBytes = 12;
constexpr std::size_t kKindOffset = 8;
constexpr char kRiff[] = "RIFF";
constexpr char kKind[] = "WEBP";
constexpr int kFirstFrame = 1;

struct DeleteDemuxer {
    void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};

// The decoder reads the whole container from memory. A compressed picture larger
// than the largest raster's pixels is not held.
std::vector<std::uint8_t> wholeSource(const PictureSource& source)
{
    // The cap is the byte size of the largest allowed raster, and the product is taken in 64 bits
    // so it cannot overflow.
    if (source.size() > static_cast<std::uint64_t>(kMaxImagePixels) * sizeof(StoredPixel))
        refuseTooLarge();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(source.size()));
    // A short read means the file ended before its recorded size, so it counts as damaged.
    if (source.readAt(0, std::as_writable_bytes(std::span(bytes))) != bytes.size())
        refuseDamaged();
    return bytes;
}

[[noreturn]] void refuseFor(VP8StatusCode status)
{
    // Only the decoder's out-of-memory status is a size refusal; every other status, including OK
    // after a size mismatch, is damage.
    if (status == VP8_STATUS_OUT_OF_MEMORY)
        refuseTooLarge();
    refuseDamaged();
}

} // namespace

bool isWebp(const PictureSource& source)
{
    std::array<std::byte, kSignatureBytes> head{};
    return source.readAt(0, head) == head.size() && std::memcmp(head.data(), kRiff, 4) == 0
        && std::memcmp(head.data() + kKindOffset, kKind, 4) == 0;
}

Raster decodeWebp(const PictureSource& source)
{
    const std::vector<std::uint8_t> bytes = wholeSource(source);
    const WebPData data{bytes.data(), bytes.size()};
    // Parsing the container whole, without partial data, refuses a cut file.
    const std::unique_ptr<WebPDemuxer, DeleteDemuxer> demuxer(WebPDemux(&data));
    if (!demuxer)
        refuseDamaged();
    const std::uint32_t width = WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH);
    const std::uint32_t height = WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT);
    requireAllowedSize(width, height);
    WebPIterator frame{};
    if (width == 0 || height == 0 || !WebPDemuxGetFrame(demuxer.get(), kFirstFrame, &frame))
        refuseDamaged();
    // The copy keeps the frame's fields for use after the iterator is released.
    const WebPIterator first = frame;
    WebPDemuxReleaseIterator(&frame);

    // Where the first frame leaves part of the canvas, that part is white.
    const bool covered = first.x_offset == 0 && first.y_offset == 0 && first.width == static_cast<int>(width)
                      && first.height == static_cast<int>(height);
    // A frame that fills the canvas whole writes every pixel, so no white fill is needed first.
    Raster raster = covered ? Raster::forOverwrite(static_cast<int>(width), static_cast<int>(height))
                            : Raster(static_cast<int>(width), static_cast<int>(height), kWhite);
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        refuseDamaged();
    // A raster word is 0xAARRGGBB: blue first in memory on a little-endian machine.
    config.output.colorspace = std::endian::native == std::endian::little ? MODE_BGRA : MODE_ARGB;
    config.output.is_external_memory = 1;
    const std::size_t stride = static_cast<std::size_t>(width) * sizeof(StoredPixel);
    // Output starts at the frame's top-left pixel, and the stride is the canvas row length, so the
    // frame lands in place on the canvas.
    config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t*>(raster.row(first.y_offset) + first.x_offset);
    config.output.u.RGBA.stride = static_cast<int>(stride);
    // The last row counts only the frame's width: a 20×10 frame on a 100-wide canvas needs 400·9 +
    // 80 = 3680 bytes.
    config.output.u.RGBA.size = stride * static_cast<std::size_t>(first.height - 1)
                              + static_cast<std::size_t>(first.width) * sizeof(StoredPixel);
    const VP8StatusCode status = WebPDecode(first.fragment.bytes, first.fragment.size, &config);
    WebPFreeDecBuffer(&config.output);
    // A decode that reports success but gives another size is refused as damaged too.
    if (status != VP8_STATUS_OK || config.output.width != first.width || config.output.height != first.height)
        refuseFor(status);
    // Only the frame's own rectangle is laid on white; the rest of the canvas was filled with
    // kWhite.
    if (first.has_alpha)
        for (int y = first.y_offset; y < first.y_offset + first.height; ++y)
            layOnWhite(std::span(raster.row(y) + first.x_offset, static_cast<std::size_t>(first.width)));
    return raster;
}

} // namespace tarvelo
