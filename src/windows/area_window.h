#pragma once

#include "raster/geometry.h"
#include "windows/session.h"

#include <QMainWindow>

class QAction;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace tarvelo {

class ImageView;

// The area window: the view of the area raster, on which the region to measure is
// outlined with the pen and filled, with a one-step undo whose snapshot lives on
// the clipboard. Closing it ends the run.
class TForm4 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm4(Session& session, QWidget* parent = nullptr);

    bool penMode() const { return FPenMode; }

    void FormCreate();          // the window's creation
    void ToolButton2Click();    // tool button ペン
    void ToolButton4Click();    // tool button 塗りつぶし
    void ToolButton6Click();    // tool button 太くする
    void SLIM1Click();          // tool button 細くする
    void ToolButton9Click();    // tool button 塗りつぶしの取消
    void ImageMouseDown(Point at);
    void ImageMouseMove(Point at);
    void ImageMouseUp(Point at);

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
    void createActions();
    void createToolBar();

    Session& session_;
    Document& document_;
    QWidget* client_ = nullptr;
    bool FPenMode = false;
    bool FDrawing = false;
};

} // namespace tarvelo
