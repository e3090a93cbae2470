#pragma once

#include "raster/raster.h"

#include <QPoint>
#include <QWidget>

class QAction;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace tarvelo {

class ImageView;

// The area window: the raster on which the region to measure is outlined with the
// pen and filled, with a one-step undo whose snapshot lives on the clipboard.
// Closing it ends the run.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    Raster& areaRaster() { return area_; }
    bool penMode() const { return FPenMode; }
    // Shows the raster again after a pass changed it behind the view's back.
    void refresh();

    void FormCreate();
    void ToolButton2Click();
    void ToolButton4Click();
    void ToolButton6Click();
    void SLIM1Click();
    void ToolButton9Click();
    void ImageMouseDown(QPoint at);
    void ImageMouseMove(QPoint at);
    void ImageMouseUp(QPoint at);

    QToolBar* ToolBar1;
    QAction* penAction;
    QAction* fillAction;
    QAction* thickenAction;
    QAction* thinAction;
    QAction* undoAction;
    QToolButton* ToolButton2;
    QToolButton* ToolButton4;
    QToolButton* ToolButton6;
    QToolButton* ToolButton7;
    QToolButton* ToolButton9;
    QScrollArea* ScrollBox1;
    ImageView* Image;

signals:
    // The run is to end: the area window is the main window.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createToolBar();

    Raster area_;
    bool FPenMode = false;
    bool FDrawing = false;
};

} // namespace tarvelo
