#pragma once

#include "raster/draw.h"
#include "raster/geometry.h"
#include "session/document.h"
#include "session/undo_history.h"

#include <cstdint>
#include <optional>

namespace tarvelo {

// Measure is the workbench's calibration: a drag shows its guide line and, at the
// release, only its length, drawing nothing and adding no segment.
enum class MapTool : std::uint8_t { Points, Pen, Eraser, Measure };

// The map view's tools: point designation, whose drag draws a guide line that
// follows the pointer and ends in a lime segment added to the polyline; the pen
// (black squares) and the eraser (white squares). Each step takes raster points
// and returns the rectangle of the map it changed. A drag is one step of the
// history, when there is one.
class MapTools {
public:
    // `history` may be null (nothing recorded); `joinedStrokes` joins the squares
    // of successive pointer positions with lines.
    MapTools(Document& document, UndoHistory* history, bool joinedStrokes)
        : document_(document), history_(history), joinedStrokes_(joinedStrokes)
    {
    }

    MapTool tool() const { return tool_; }
    const Pen& pen() const { return pen_; }
    bool isDrawing() const { return drawing_; }

    // Selects a tool and sets the pen to its colour.
    void select(MapTool tool);
    // A raster just loaded draws with a black pen in plain copy until a tool is selected.
    void resetPen() { pen_ = Pen{}; }

    Rect press(Point at);
    Rect move(Point at);

    struct Release {
        Rect changed;
        // The polyline was full: the segment was neither drawn nor added.
        bool segmentRefused = false;
        // What a drag of the measuring tool spanned, in pixels.
        std::optional<double> measured;
    };
    Release release(Point at);

    // A finished segment from `from` to `to`: its line drawn with the pen under the
    // mask (white becomes lime, black stays black; `to` itself is not painted), and
    // `to` added to the polyline, whose next start `from` becomes. Nothing once the
    // polyline is full: false.
    bool addSegment(Point from, Point to, Rect& changed);

private:
    bool drawsGuideLine() const;
    Rect drawGuideLine(Point a, Point b, Mix mix);
    Rect paintAt(Point at);
    void willChange(Rect rect);

    Document& document_;
    UndoHistory* history_;
    bool joinedStrokes_;
    MapTool tool_ = MapTool::Points;
    Pen pen_;
    bool drawing_ = false;
    Point start_;
    Point current_;
};

} // namespace tarvelo
