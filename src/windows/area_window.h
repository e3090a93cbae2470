#pragma once

#include "raster/geometry.h"
#include "windows/workspace.h"

#include <QMainWindow>

class QAction;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace tarvelo {

class ImageView;
class SheetView;
struct ViewActions;

// The area window: the view of the area raster, on which the region to measure is
// outlined with the pen and filled, with a one-step undo of the last press.
// Closing it ends the run.
class AreaWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit AreaWindow(Workspace& workspace, QWidget* parent = nullptr);

    bool penMode() const;

    void selectPenTool();
    void selectFillTool();
    void thickenLines();
    void thinLines();
    void undoFill();
    void viewPressed(Point at);
    void viewMoved(Point at);
    void viewReleased(Point at);

    QToolBar* toolBar = nullptr;
    QAction* penAction;
    QAction* fillAction;
    QAction* thickenAction;
    QAction* thinAction;
    QAction* undoAction;
    QToolButton* penButton;
    QToolButton* fillButton;
    QToolButton* thickenButton;
    QToolButton* thinButton;
    QToolButton* undoFillButton;
    // The area raster's view: a plain start's fixed image view in its scroll box, or
    // the workbench's sheet view; the other is null.
    QScrollArea* scrollBox = nullptr;
    ImageView* view = nullptr;
    SheetView* sheetView = nullptr;
    // The workbench's undo and redo, and its zoom keys; null in other starts.
    QAction* undoChangeAction = nullptr;
    QAction* redoChangeAction = nullptr;
    ViewActions* viewActions = nullptr;

signals:
    // The run is to end: the area window is the main window.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createToolBar();
    void createWorkbench();
    void selectTool(AreaTool tool);

    Workspace& workspace_;
    Session& session_;
    QWidget* client_ = nullptr;
};

} // namespace tarvelo
