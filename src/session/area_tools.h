#pragma once

#include "raster/geometry.h"
#include "raster/row_runs.h"
#include "session/document.h"
#include "session/undo_history.h"

#include <cstdint>
#include <memory>

namespace tarvelo {

enum class AreaTool : std::uint8_t { Pen, Fill };

// The area view's tools: the pen paints black squares while the button is held,
// the fill paints black from the release point up to black. The fill is in effect
// from the start, though neither tool shows selected. Each step takes raster points
// and returns the rectangle of the area raster it changed.
//
// Every press keeps a copy of the area raster as it was: 塗りつぶしの取消 puts
// it back, and the clipboard is offered it. A drag is one step of the history, when
// there is one.
class AreaTools {
public:
    // `history` may be null (nothing recorded); `joinedStrokes` joins the squares
    // of successive pointer positions with lines.
    AreaTools(Document& document, UndoHistory* history, bool joinedStrokes)
        : document_(document), history_(history), joinedStrokes_(joinedStrokes)
    {
    }

    AreaTool tool() const { return tool_; }
    void select(AreaTool tool) { tool_ = tool; }

    void press(Point at);
    Rect move(Point at);
    Rect release(Point at);

    // The fill at `at`: every pixel reachable from it through horizontal and vertical
    // neighbours without crossing black turns black. A start on black or outside the
    // raster paints nothing.
    Rect fill(Point at);

    // The area raster as the last press found it; null before any press.
    std::shared_ptr<const RowRuns> pressSnapshot() const { return pressSnapshot_; }
    // 塗りつぶしの取消: the last press's snapshot drawn back at the top left, at its own
    // size; nothing before any press.
    Rect undoFill();

private:
    Rect paintAt(Point at);

    Document& document_;
    UndoHistory* history_;
    bool joinedStrokes_;
    AreaTool tool_ = AreaTool::Fill;
    bool drawing_ = false;
    Point last_;
    // Written over by the next press when nothing else holds it.
    std::shared_ptr<RowRuns> pressSnapshot_;
};

} // namespace tarvelo
