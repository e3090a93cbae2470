/*
 * Makes a window's four zoom actions and connects each to a SheetView member. The actions are
 * children of the window and added to it, so their keys work wherever its focus is. The small
 * struct holding their pointers lives on the heap until the window is destroyed.
 */
#include "windows/view_actions.h"

#include "windows/sheet_view.h"

#include <QAction>
#include <QKeySequence>
#include <QObject>
#include <QWidget>

namespace tarvelo {

namespace {

// Makes one action owned by `window`, gives it the keys with empties and repeats removed, and
// calls the view's zoom member each time it is triggered.
QAction* viewAction(QWidget* window, const QString& text, const QList<QKeySequence>& keys, SheetView* view,
                    void (SheetView::*zoom)())
{
    auto* action = new QAction(text, window);
    setDistinctShortcuts(action, keys);
    QObject::connect(action, &QAction::triggered, view, zoom);
    window->addAction(action);
    return action;
}

} // namespace

void setDistinctShortcuts(QAction* action, const QList<QKeySequence>& keys)
{
    QList<QKeySequence> distinct;
    // Keeps each key's first occurrence in order. A sequence made from a standard key is empty
    // where the platform binds none, and it is dropped.
    for (const QKeySequence& key : keys)
        if (!key.isEmpty() && !distinct.contains(key))
            distinct << key;
    action->setShortcuts(distinct);
}

ViewActions* createViewActions(QWidget* window, SheetView* view)
{
    const QKeySequence plus(Qt::CTRL | Qt::Key_Plus);
    // Ctrl with the key that carries + on most keyboards, unshifted.
    const QKeySequence equals(Qt::CTRL | Qt::Key_Equal);
    auto* actions = new ViewActions{
        viewAction(window, QStringLiteral("拡大"), {QKeySequence::ZoomIn, plus, equals}, view, &SheetView::zoomIn),
        viewAction(window, QStringLiteral("縮小"), {QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                   view, &SheetView::zoomOut),
        viewAction(window, QStringLiteral("全体を表示"), {QKeySequence(Qt::CTRL | Qt::Key_0)}, view,
                   &SheetView::zoomToFit),
        viewAction(window, QStringLiteral("等倍 (100%)"), {QKeySequence(Qt::CTRL | Qt::Key_1)}, view,
                   &SheetView::zoomToActualSize),
    };
    // ViewActions is no QObject, so it is deleted by hand when the window goes; its actions die
    // with the window as its children.
    QObject::connect(window, &QObject::destroyed, [actions] { delete actions; });
    return actions;
}

} // namespace tarvelo
