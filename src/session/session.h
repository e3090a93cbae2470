#pragma once

#include "raster/geometry.h"
#include "session/area_tools.h"
#include "raster/contour_labels.h"
#include "session/document.h"
#include "session/elevation_estimator.h"
#include "session/map_tools.h"
#include "session/session_options.h"
#include "session/undo_history.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

// Whether opening runs the preparation pass (a palette display shows the map as loaded).
enum class MapPreparation { Prepare, LeaveAsLoaded };

// One measurement from start to end, apart from any window: the document and the
// tools that draw on it, and every step of the work on it. The windows turn mouse
// events and commands into these steps and repaint what they return; the batch tool
// calls the same steps in the same order. Steps throw the platform's errors and
// leave the document as it was when they fail before changing it.
class Session {
public:
    explicit Session(SessionOptions options = {});
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const SessionOptions& options() const { return options_; }
    // The part of a raster that the passes limited to the view reach: the view's
    // 633 × 393, or the whole raster in a whole-sheet session.
    Extent reachOf(const Raster& raster) const;

    Document& document() { return document_; }
    const Document& document() const { return document_; }
    MapTools& mapTools() { return mapTools_; }
    const MapTools& mapTools() const { return mapTools_; }
    AreaTools& areaTools() { return areaTools_; }
    const AreaTools& areaTools() const { return areaTools_; }

    // Opening a map: the picture at `path` (UTF-8) becomes the map raster, the area
    // raster becomes white at its size, and the preparation pass makes the map black
    // line work on white and the area a black mask of the red ink, over the reach.
    // A map that is prepared starts the designation afresh: the point tool, no
    // segment. The history starts afresh too. A failed read throws and leaves
    // everything as it was.
    void openMap(const std::string& path, MapPreparation preparation = MapPreparation::Prepare);

    // Each returns the rectangle of its raster that it changed, and is one step of
    // the history.
    Rect clearPoints();                     // 点指定解除: lime lines whitened, no segment left
    Rect cutMap();                          // カット, once the map is on the clipboard: the reach turns white
    Rect pasteOnMap(const Raster& picture); // ペースト: drawn at the top left, at its own size
    Rect undoFill() { return areaTools_.undoFill(); } // 塗りつぶしの取消
    Rect thinMap();
    Rect thickenMap();
    Rect thinArea();
    Rect thickenArea();

    // Undo and redo of the last change to either raster, when the session keeps a
    // history: which raster, and the part of it that changed.
    std::optional<UndoHistory::Swapped> undo();
    std::optional<UndoHistory::Swapped> redo();
    const UndoHistory& history() const { return history_; }

    // The results as their boxes show them.
    std::string areaText() const;
    // For the elevation difference typed as `elevation` (empty means 0); nothing for a
    // polyline of no length. A text that is no number fails even then.
    std::optional<std::string> slopeText(std::string_view elevation) const;
    // The estimate from the contour lines of the map, 1 decimal; no segment gives
    // 0.0. The estimates that follow the ground label the map once per map state.
    std::string elevationText(ElevationEstimator estimator = ElevationEstimator::Count);
    // 再計算: the area, handed to `showArea` as soon as it is known, then the slope. A
    // slope that fails leaves the area shown.
    std::optional<std::string> recalculate(std::string_view elevation,
                                           const std::function<void(const std::string&)>& showArea) const;

private:
    Rect whole(const Raster& raster) const;
    Rect reachRect(const Raster& raster) const;
    UndoHistory* recording() { return options_.undo ? &history_ : nullptr; }
    const ContourLabels& contourLabels();
    // Before a step writes the map: what was worked out from it is out of date.
    void mapWillChange() { document_.willChange(Layer::Map); }

    SessionOptions options_;
    Document document_;
    UndoHistory history_{document_};
    MapTools mapTools_{document_, recording(), options_.joinedStrokes};
    AreaTools areaTools_{document_, recording(), options_.joinedStrokes};
    ContourLabels labels_;
    std::optional<std::uint64_t> labelledRevision_;
};

} // namespace tarvelo
