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

    QToolBar* toolBar;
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
    QScrollArea* scrollBox;
    ImageView* view;

signals:
    // The run is to end: the area window is the main window.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createActions();
    void createToolBar();
    void selectTool(AreaTool tool);

    Workspace& workspace_;
    Session& session_;
    QWidget* client_ = nullptr;
};

} // namespace tarvelo
