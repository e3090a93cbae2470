/*
 * Turns an undo or redo step into the change signal of the raster it touched, with the swapped
 * rectangle; a step that swapped nothing emits nothing.
 */
#include "windows/workspace.h"

namespace tarvelo {

void Workspace::showSwap(const std::optional<UndoHistory::Swapped>& swapped)
{
    if (!swapped)
        return;
    if (swapped->layer == Layer::Map)
        emit mapChanged(swapped->rect);
    else
        emit areaChanged(swapped->rect);
}

void Workspace::undo()
{
    showSwap(session.undo());
}

void Workspace::redo()
{
    showSwap(session.redo());
}

} // namespace tarvelo
