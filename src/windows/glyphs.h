#pragma once

#include <QIcon>

namespace tarvelo::glyphs {

// The 16 × 16 tool-bar pictures, drawn in code.
QIcon openFolder();
QIcon arrowPointer();
QIcon pencil();
QIcon eraser();
QIcon thickStroke();
QIcon thinStroke();
QIcon bentReturnArrow();
QIcon paintBucket();

} // namespace tarvelo::glyphs
