#pragma once

#include "raster/geometry.h"
#include "session/document.h"

#include <cstdint>

namespace tarvelo {

enum class AreaTool : std::uint8_t { Pen, Fill };

// The area view's tools: the pen paints black squares while the button is held,
// the fill paints black from the release point up to black. The fill is in effect
// from the start, though neither tool shows selected. Each step takes raster points
// and returns the rectangle of the area raster it changed.
class AreaTools {
public:
    explicit AreaTools(Document& document) : document_(document) {}

    AreaTool tool() const { return tool_; }
    void select(AreaTool tool) { tool_ = tool; }

    void press(Point at);
    Rect move(Point at);
    Rect release(Point at);

    // The fill at `at`: every pixel reachable from it through horizontal and vertical
    // neighbours without crossing black turns black. A start on black or outside the
    // raster paints nothing.
    Rect fill(Point at);

private:
    Document& document_;
    AreaTool tool_ = AreaTool::Fill;
    bool drawing_ = false;
};

} // namespace tarvelo
