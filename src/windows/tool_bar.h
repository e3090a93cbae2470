#pragma once

#include <QSize>

class QAction;
class QToolBar;
class QToolButton;

namespace tarvelo {

// A tool bar across the top of a window: fixed, 16 × 16 glyphs, named for
// assistive technology, the first button indented by `indent`.
void setUpToolBar(QToolBar* bar, int indent);

// Adds the action as a flat button of the given size showing its glyph; the hint
// (the action's tool tip) also names the button for assistive technology.
QToolButton* addToolButton(QToolBar* bar, QAction* action, QSize size);

} // namespace tarvelo
