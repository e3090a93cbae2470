#pragma once

#include "raster/geometry.h"
#include "raster/polyline.h"
#include "raster/raster.h"
#include "raster/row_runs.h"
#include "session/document.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace tarvelo {

// Every change to either raster of a document, undone and redone step by step. A
// step keeps only the tiles of 64 × 64 pixels it changed, and the polyline as it
// was; undoing swaps them with what the document holds, so the same tiles serve to
// redo it. All steps together hold at most `byteLimit` bytes of pixels, the oldest
// dropped first.
//
// A step is bracketed: begin(), then willChange() before each write (or, for a step
// that starts from a copy of the raster already made, beginFrom()), then commit(),
// which keeps the tiles that differ from before. A step still open when the next
// begins is committed first.
class UndoHistory {
public:
    static constexpr int kTileSize = 64;

    explicit UndoHistory(Document& document) : document_(document) {}

    // Forgets every step; from now on the history holds at most `byteLimit` bytes.
    void reset(std::size_t byteLimit);

    void begin(Layer layer);
    // The same, with `before` as the raster was: nothing needs saving as it changes.
    void beginFrom(Layer layer, std::shared_ptr<const RowRuns> before);
    // Begins a step that changes `changing` of the layer's raster. One over most of
    // the raster begins from its runs (a small copy) and keeps, when it ends, the
    // tiles that differ: a pass over a whole sheet holds no second sheet meanwhile.
    void beginOver(Layer layer, Rect changing);
    // Saves the tiles of `rect` that this step has not saved yet.
    void willChange(Rect rect);
    // Ends the step. One that changed nothing is not kept; a new one ends the redo.
    void commit();
    bool inStep() const { return step_.has_value(); }

    struct Swapped {
        Layer layer;
        Rect rect;
    };
    // Swap the newest step back (undo) or forward again (redo) on the raster of its
    // layer and the polyline; nothing when there is no step to take.
    std::optional<Swapped> undo();
    std::optional<Swapped> redo();

    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct Tile {
        int column;
        int row;
        RowRuns pixels;
    };
    struct Step {
        Layer layer;
        std::vector<Tile> tiles;
        Polyline polyline;
    };
    struct OpenStep {
        Step step;
        std::shared_ptr<const RowRuns> before;
        std::vector<bool> saved; // by tile index, while saving as the step goes
        int columns = 0;
    };

    Raster& rasterOf(Layer layer) { return layer == Layer::Map ? document_.map : document_.area; }
    Swapped swap(Step& step);
    void dropOldestUntilWithin();
    std::size_t stepBytes(const Step& step) const;

    Document& document_;
    std::size_t byteLimit_ = 0;
    std::size_t bytes_ = 0;
    std::deque<Step> done_;
    std::vector<Step> undone_;
    std::optional<OpenStep> step_;
};

// One step of a history that changes `changing` of a layer, begun when made and
// committed when it ends, however it ends (a step that fails part way keeps what it
// changed). A null history records nothing.
class RecordedStep {
public:
    RecordedStep(UndoHistory* history, Layer layer, Rect changing);
    ~RecordedStep();
    RecordedStep(const RecordedStep&) = delete;
    RecordedStep& operator=(const RecordedStep&) = delete;

private:
    UndoHistory* history_;
};

} // namespace tarvelo
