#pragma once

#include <QKeySequence>
#include <QList>

class QAction;
class QWidget;

namespace tarvelo {

class SheetView;

// The zoom commands of a window's sheet view, with their keys: Ctrl++ zooms in,
// Ctrl+- out, Ctrl+0 fits the whole sheet, Ctrl+1 shows it at 100 %.
struct ViewActions {
    QAction* zoomIn;
    QAction* zoomOut;
    QAction* fit;
    QAction* actualSize;
};

// Gives `action` these keys, each once: the platform's own keys for a command are
// often ours too, and a key listed twice is ambiguous to Qt and then does nothing.
void setDistinctShortcuts(QAction* action, const QList<QKeySequence>& keys);

// Made for `window`, whose keys they answer wherever its focus is.
ViewActions* createViewActions(QWidget* window, SheetView* view);

} // namespace tarvelo
