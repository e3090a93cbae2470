/*
 * Encodes a raster row by row as pairs of words (pixel, run length) and decodes it back. encode
 * stores each row's offset in words_ and its run count in rows_, and a row that needs too many
 * runs is kept as raw pixels with run count 0. decodeRow always writes width_ pixels a row, so the
 * callers size or clip for that.
 */
#include "raster/row_runs.h"

#include <algorithm>

namespace tarvelo {

namespace {

// Pixels compared at once while a run goes on: the compiler turns the block into
// vector compares.
constexpr std::ptrdiff_t kBlock = 32;

// The end of the run of pixels equal to *from.
const StoredPixel* runEnd(const StoredPixel* from, const StoredPixel* end)
{
    const StoredPixel pixel = *from;
    const StoredPixel* at = from + 1;
    // Whole blocks of 32 are XOR-ed against the run's pixel; a nonzero OR means the run ends
    // inside the block, and the single-pixel loop below then finds where.
    while (end - at >= kBlock) {
        StoredPixel differs = 0;
        for (std::ptrdiff_t i = 0; i < kBlock; ++i)
            differs |= at[i] ^ pixel;
        if (differs)
            break;
        at += kBlock;
    }
    while (at < end && *at == pixel)
        ++at;
    return at;
}

} // namespace

void RowRuns::assign(const Raster& raster)
{
    assign(raster.data(), raster.width(), raster.height(), static_cast<std::size_t>(raster.width()));
}

void RowRuns::assign(const StoredPixel* first, int width, int height, std::size_t stride)
{
    try {
        encode(first, width, height, stride);
    } catch (...) {
        // Memory ran out part way: nothing is kept rather than rows that are not there.
        *this = RowRuns();
        throw;
    }
}

void RowRuns::encode(const StoredPixel* first, int width, int height, std::size_t stride)
{
    width_ = width;
    height_ = height;
    words_.clear();
    rows_.clear();
    rows_.reserve(static_cast<std::size_t>(height_));
    const auto rowWidth = static_cast<std::size_t>(width_);
    for (int y = 0; y < height_; ++y) {
        const std::size_t offset = words_.size();
        const StoredPixel* const rowStart = first + static_cast<std::size_t>(y) * stride;
        const StoredPixel* at = rowStart;
        const StoredPixel* const end = at + rowWidth;
        std::uint32_t runs = 0;
        // Runs while they take fewer words than the pixels.
        while (at < end && words_.size() - offset + 2 <= rowWidth) {
            // For width 5, two runs take 4 words and 4 + 2 > 5, so a row needing a third run falls
            // back to its 5 pixels.
            const StoredPixel* next = runEnd(at, end);
            words_.push_back(*at);
            words_.push_back(static_cast<StoredPixel>(next - at));
            ++runs;
            at = next;
        }
        if (at < end) {
            // Drops the runs already pushed for this row and keeps its raw pixels instead; runs 0
            // tells decodeRow to copy them.
            words_.resize(offset);
            words_.insert(words_.end(), rowStart, end);
            runs = 0;
        }
        rows_.push_back({offset, runs});
    }
    // When every row is raw, each row lies in words_ at y × width, so decodeRow can compute the
    // offsets itself.
    plain_ = std::none_of(rows_.begin(), rows_.end(), [](const RowStart& row) { return row.runs > 0; });
    if (plain_)
        rows_.clear();
}

void RowRuns::shrinkToFit()
{
    words_.shrink_to_fit();
    rows_.shrink_to_fit();
}

std::size_t RowRuns::bytes() const
{
    // Counts capacity rather than size, so memory reserved but unused is included until
    // shrinkToFit.
    return words_.capacity() * sizeof(StoredPixel) + rows_.capacity() * sizeof(RowStart);
}

void RowRuns::decodeRow(int y, StoredPixel* out) const
{
    const auto width = static_cast<std::size_t>(width_);
    const RowStart row = plain_ ? RowStart{static_cast<std::size_t>(y) * width, 0} : rows_[static_cast<std::size_t>(y)];
    const StoredPixel* words = words_.data() + row.offset;
    if (row.runs == 0) {
        std::copy_n(words, width_, out);
        return;
    }
    // A run row's lengths sum to width_, so the fills cover exactly one row.
    for (std::uint32_t run = 0; run < row.runs; ++run, words += 2)
        out = std::fill_n(out, words[1], words[0]);
}

void RowRuns::decodeRows(int top, int count, StoredPixel* out) const
{
    for (int y = top; y < top + count; ++y, out += width_)
        decodeRow(y, out);
}

void RowRuns::decodeInto(StoredPixel* first, std::size_t stride) const
{
    for (int y = 0; y < height_; ++y)
        decodeRow(y, first + static_cast<std::size_t>(y) * stride);
}

void RowRuns::drawInto(Raster& target) const
{
    const int rows = std::min(height_, target.height());
    // A target at least as wide takes rows directly; a narrower one needs the scratch row, since
    // decodeRow writes width_ pixels.
    if (width_ <= target.width()) {
        for (int y = 0; y < rows; ++y)
            decodeRow(y, target.row(y));
        return;
    }
    std::vector<StoredPixel> row(static_cast<std::size_t>(width_));
    for (int y = 0; y < rows; ++y) {
        decodeRow(y, row.data());
        std::copy_n(row.data(), target.width(), target.row(y));
    }
}

Raster RowRuns::toRaster() const
{
    // drawInto writes every pixel here because both sizes match.
    Raster raster = Raster::forOverwrite(width_, height_);
    drawInto(raster);
    return raster;
}

} // namespace tarvelo
