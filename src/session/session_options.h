#pragma once

namespace tarvelo {

// What the workbench adds to a measurement session; a plain session has none of it.
struct SessionOptions {
    // Passes reach the whole raster, not only the top-left 633 × 393 that a plain
    // start shows: the preparation on opening, thickening, cutting and the probes
    // of the elevation estimate.
    bool wholeSheet = false;
    // The pens and the eraser join successive points of a stroke with lines, so a
    // fast drag leaves no gaps.
    bool joinedStrokes = false;
    // Every change to either raster can be undone and redone.
    bool undo = false;

    static SessionOptions workbench() { return {true, true, true}; }
};

} // namespace tarvelo
