/*
 * Records changes to a document's map or area raster as tiles of 64 × 64 pixels, each kept
 * run-encoded, and swaps them back and forth for undo and redo. An open step saves tiles in one of
 * two ways. Either it saves them as willChange reports rectangles, with a bitmap of tiles already
 * saved, or it starts from a run copy of the whole raster and finds the changed tiles at commit by
 * comparing it band by band. Committed steps go into done_; undo moves them to undone_ and redo
 * moves them back, each swap exchanging tile pixels and the polyline with the document. A running
 * byte count over kept tiles is held under the limit by dropping redo steps first, then the oldest
 * done steps, while RecordedStep begins a step when made and commits it when destroyed.
 */
#include "session/undo_history.h"

#include <algorithm>
#include <new>
#include <utility>

namespace tarvelo {

namespace {

constexpr int kTile = UndoHistory::kTileSize;

// The pixels tile (column, row) covers, clipped to the raster.
Rect tileRect(const Raster& raster, int column, int row)
{
    // Example: on a 100 × 70 raster, tile (1, 1) is clipped to left 64, top 64, right 100, bottom
    // 70.
    return {column * kTile, row * kTile, std::min((column + 1) * kTile, raster.width()),
            std::min((row + 1) * kTile, raster.height())};
}

int tilesAcross(int pixels)
{
    // Rounds up: 100 pixels need 2 tiles, 128 need 2, 129 need 3, and 0 gives 0.
    return (pixels + kTile - 1) / kTile;
}

// A tile is kept as runs: most of an area raster and most of a prepared map is long
// stretches of one colour, so a step over a whole sheet keeps a small part of it.
RowRuns runsOf(const StoredPixel* first, std::size_t stride, Rect rect)
{
    RowRuns runs;
    // `first` points at the start of the rect's top row; the left offset is added here, and later
    // rows are read `stride` apart.
    runs.assign(first + static_cast<std::size_t>(rect.left), rect.right - rect.left, rect.bottom - rect.top, stride);
    runs.shrinkToFit();
    return runs;
}

RowRuns copyOf(const Raster& raster, Rect rect)
{
    return runsOf(raster.row(rect.top), static_cast<std::size_t>(raster.width()), rect);
}

// The pixels of `rect` from a band of rows that starts at the rect's tile row.
RowRuns copyOfBand(const StoredPixel* band, std::size_t bandWidth, Rect rect)
{
    // The band's row 0 is the rect's top, so the rect is shifted to start at row 0 while its
    // columns stay as they are.
    return runsOf(band, bandWidth, {rect.left, 0, rect.right, rect.bottom - rect.top});
}

// Whether the raster holds in `rect` the pixels at `first`, rows `stride` apart.
bool holds(const Raster& raster, Rect rect, const StoredPixel* first, std::size_t stride)
{
    const auto width = static_cast<std::size_t>(rect.right - rect.left);
    // `first` advances by `stride`, so the pixels compared against can come from a band as wide as
    // the raster or from a buffer as wide as the rect.
    for (int y = rect.top; y < rect.bottom; ++y, first += stride)
        if (!std::equal(first, first + width, raster.row(y) + rect.left))
            return false;
    return true;
}

bool holds(const Raster& raster, Rect rect, const RowRuns& kept)
{
    const auto width = static_cast<std::size_t>(rect.right - rect.left);
    // Decoded into a buffer exactly as wide as the rect, so that the pointer form above can
    // compare it.
    std::vector<StoredPixel> pixels(width * static_cast<std::size_t>(rect.bottom - rect.top));
    kept.decodeInto(pixels.data(), width);
    return holds(raster, rect, pixels.data(), width);
}

// Puts the kept pixels into the raster and keeps what they replace.
void swapWith(Raster& raster, Rect rect, RowRuns& kept)
{
    // The current pixels are encoded before they are overwritten, so after the exchange `kept`
    // holds what the opposite swap needs to restore.
    RowRuns replaced = copyOf(raster, rect);
    kept.decodeInto(raster.row(rect.top) + rect.left, static_cast<std::size_t>(raster.width()));
    kept = std::move(replaced);
}

std::size_t bytesOf(const RowRuns& pixels)
{
    return pixels.bytes();
}

} // namespace

void UndoHistory::reset(std::size_t byteLimit)
{
    byteLimit_ = byteLimit;
    bytes_ = 0;
    // Any open step is discarded here without being committed. With a limit of 0, every later step
    // that holds a tile pushes bytes_ over the limit and is dropped.
    done_.clear();
    undone_.clear();
    step_.reset();
}

void UndoHistory::begin(Layer layer)
{
    commit();
    // An open step is committed first; the polyline is copied as it is now so that undo can put it
    // back.
    step_.emplace(OpenStep{Step{layer, {}, document_.polyline}, nullptr, {}, 0});
}

void UndoHistory::beginFrom(Layer layer, std::shared_ptr<const RowRuns> before)
{
    commit();
    step_.emplace(OpenStep{Step{layer, {}, document_.polyline}, std::move(before), {}, 0});
}

void UndoHistory::beginOver(Layer layer, Rect changing)
{
    const Raster& raster = rasterOf(layer);
    const Rect clipped = changing.intersected(Rect{0, 0, raster.width(), raster.height()});
    const auto area = [](Rect rect) {
        return static_cast<std::size_t>(rect.right - rect.left) * static_cast<std::size_t>(rect.bottom - rect.top);
    };
    // Takes this path at half the raster or more. On a 633 × 393 raster (248,769 pixels), a 633 ×
    // 197 rect gives 124,701 × 2 = 249,402 and begins from a copy, while a 633 × 196 rect gives
    // 248,136 and saves tiles instead.
    if (!clipped.isEmpty() && area(clipped) * 2 >= area(Rect{0, 0, raster.width(), raster.height()})) {
        beginFrom(layer, std::make_shared<const RowRuns>(raster));
        return;
    }
    begin(layer);
    // The unclipped rect is passed on; willChange clamps it to the raster itself.
    willChange(changing);
}

void UndoHistory::willChange(Rect rect)
{
    // Does nothing when no step is open, or when the step began from a whole copy, whose changes
    // are found at commit instead.
    if (!step_ || step_->before)
        return;
    const Raster& raster = rasterOf(step_->step.layer);
    // The bitmap of saved tiles is sized on the first call of a step, from the raster's size at
    // that moment.
    if (step_->saved.empty()) {
        step_->columns = tilesAcross(raster.width());
        step_->saved.assign(static_cast<std::size_t>(step_->columns) * tilesAcross(raster.height()), false);
    }
    // Left and top are clamped at 0 and rounded down, right and bottom are rounded up, so a rect
    // reaching one pixel into a tile saves that whole tile. Example: columns 60..70 give tiles 0
    // and 1.
    const int left = std::max(rect.left, 0) / kTile;
    const int top = std::max(rect.top, 0) / kTile;
    const int right = tilesAcross(std::min(rect.right, raster.width()));
    const int bottom = tilesAcross(std::min(rect.bottom, raster.height()));
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            const auto index = static_cast<std::size_t>(row) * static_cast<std::size_t>(step_->columns) + column;
            // A tile saved earlier in this step already holds its pixels from before the step's
            // first write. Saving it again would keep pixels that are already changed.
            if (step_->saved[index])
                continue;
            step_->saved[index] = true;
            Tile tile{column, row, copyOf(raster, tileRect(raster, column, row))};
            bytes_ += bytesOf(tile.pixels);
            step_->step.tiles.push_back(std::move(tile));
        }
    }
    // The open step's tiles are counted in bytes_ but are not yet in done_ or undone_, so only
    // older steps can be dropped here.
    dropOldestUntilWithin();
}

void UndoHistory::commit()
{
    if (!step_)
        return;
    // Moved out and cleared before any work, so a throw further down leaves no step open.
    OpenStep open = std::move(*step_);
    step_.reset();
    Step& step = open.step;
    const Raster& raster = rasterOf(step.layer);
    const Polyline& polyline = document_.polyline;
    if (open.before) {
        const RowRuns& before = *open.before;
        // When the raster's size changed after the copy was taken, nothing is compared and the
        // step is not kept; beginFrom counted no bytes for it.
        if (before.extent() != raster.extent())
            return;
        // One band of tile rows at a time is drawn back from the runs and compared.
        const auto width = static_cast<std::size_t>(raster.width());
        std::vector<StoredPixel> band(width * kTile);
        for (int row = 0; row < tilesAcross(raster.height()); ++row) {
            const int top = row * kTile;
            // The last band may be shorter: at height 70, band 1 holds 6 rows.
            const int rows = std::min(kTile, raster.height() - top);
            before.decodeRows(top, rows, band.data());
            for (int column = 0; column < tilesAcross(raster.width()); ++column) {
                const Rect rect = tileRect(raster, column, row);
                // Only tiles that differ from the copy are kept, and their pixels come from the
                // band, that is, as they were before the step.
                if (holds(raster, rect, band.data() + rect.left, width))
                    continue;
                RowRuns pixels = copyOfBand(band.data(), width, rect);
                bytes_ += bytesOf(pixels);
                step.tiles.push_back({column, row, std::move(pixels)});
                // Checked after each kept tile, so older steps make room while a large pass is
                // still being compared.
                dropOldestUntilWithin();
            }
        }
    } else {
        // Saved tiles that the step left as they were are dropped, and their bytes leave the
        // count.
        std::erase_if(step.tiles, [&](const Tile& tile) {
            const bool unchanged = holds(raster, tileRect(raster, tile.column, tile.row), tile.pixels);
            if (unchanged)
                bytes_ -= bytesOf(tile.pixels);
            return unchanged;
        });
    }
    // Kept only when a tile changed or the polyline moved; an empty step leaves the redo list as
    // it was.
    if (step.tiles.empty() && step.polyline == polyline)
        return;
    // A new step makes the redo steps unreachable, so their bytes leave the count.
    for (const Step& dropped : undone_)
        bytes_ -= stepBytes(dropped);
    undone_.clear();
    done_.push_back(std::move(step));
    dropOldestUntilWithin();
}

UndoHistory::Swapped UndoHistory::swap(Step& step)
{
    Raster& raster = rasterOf(step.layer);
    Rect changed;
    // Each tile is exchanged in place, so the step afterwards holds what this swap replaced.
    // bytes_ follows any change in encoded size.
    for (Tile& tile : step.tiles) {
        const Rect rect = tileRect(raster, tile.column, tile.row);
        bytes_ -= bytesOf(tile.pixels);
        swapWith(raster, rect, tile.pixels);
        bytes_ += bytesOf(tile.pixels);
        changed = changed.united(rect);
    }
    std::swap(step.polyline, document_.polyline);
    return {step.layer, changed};
}

std::optional<UndoHistory::Swapped> UndoHistory::undo()
{
    // Refused while a step is open, so a swap never falls between a step's saved tiles and its
    // commit.
    if (done_.empty() || step_)
        return std::nullopt;
    Step step = std::move(done_.back());
    done_.pop_back();
    const Swapped swapped = swap(step);
    undone_.push_back(std::move(step));
    return swapped;
}

std::optional<UndoHistory::Swapped> UndoHistory::redo()
{
    if (undone_.empty() || step_)
        return std::nullopt;
    Step step = std::move(undone_.back());
    undone_.pop_back();
    const Swapped swapped = swap(step);
    done_.push_back(std::move(step));
    return swapped;
}

std::size_t UndoHistory::stepBytes(const Step& step) const
{
    std::size_t total = 0;
    for (const Tile& tile : step.tiles)
        total += bytesOf(tile.pixels);
    return total;
}

void UndoHistory::dropOldestUntilWithin()
{
    // Steps that can no longer be redone go first: a new step is on its way.
    while (bytes_ > byteLimit_ && !undone_.empty()) {
        bytes_ -= stepBytes(undone_.front());
        // Undo pushes onto the back, so the front is the step that redo would reach last.
        undone_.erase(undone_.begin());
    }
    // If bytes_ is still over the limit after every done step is dropped, the excess is the open
    // step's own tiles.
    while (bytes_ > byteLimit_ && !done_.empty()) {
        bytes_ -= stepBytes(done_.front());
        done_.pop_front();
    }
}

RecordedStep::RecordedStep(UndoHistory* history, Layer layer, Rect changing)
    : history_(history)
{
    // A null history is a session without undo: nothing is begun and nothing is committed.
    if (!history_)
        return;
    history_->beginOver(layer, changing);
}

RecordedStep::~RecordedStep()
{
    if (!history_)
        return;
    // The commit runs in a destructor; an out-of-memory failure is caught here and not allowed to
    // leave it.
    try {
        history_->commit();
    } catch (const std::bad_alloc&) {
        // No memory left to keep the step: the history cannot go back past it.
        history_->reset(0);
    }
}

} // namespace tarvelo
