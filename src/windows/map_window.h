#pragma once

#include "raster/draw.h"
#include "raster/geometry.h"
#include "raster/raster.h"
#include "windows/session.h"

#include <QMainWindow>
#include <QString>

#include <cstdint>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace tarvelo {

class ImageView;
class MemoBox;

// The map window: the map raster with its tools, the measurement commands, the
// result boxes and the memo. Handlers keep the names the commands have always had.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    enum ToolMode : std::uint8_t { tmPoints = 0, tmPen = 1, tmEraser = 2 };

    explicit TForm1(Session& session, QWidget* parent = nullptr);

    Raster& mapRaster() { return map_; }
    const Pen& mapPen() const { return pen_; }
    ToolMode toolMode() const { return FToolMode; }
    const QString& fileName() const { return FFileName; }

    // Commands, as the menus, tool buttons and buttons run them. Each may throw;
    // the connections run them through the one catching helper.
    void FormCreate();
    void Exit1Click();
    void FormClose();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton11Click();
    void ImageMouseDown(QPoint at);
    void ImageMouseMove(QPoint at);
    void ImageMouseUp(QPoint at);
    void Open1Click();
    void Saveas1Click();
    void Save1Click();
    void Copy1Click();
    void Cut1Click();
    void Paste1Click();
    void SLIM1Click();
    void thick1Click();
    void frac1Click();
    void fracw1Click();
    void BitBtn1Click();
    void hyoko1Click();
    void sikii1Click();
    void Button1Click();
    void bb1Click();
    void usage1Click();
    void version1Click();

    // Menus and their items.
    QMenu* File1;
    QAction* Open1;
    QAction* Saveas1;
    QAction* bb1;
    QAction* Exit1;
    QMenu* slim2;
    QAction* SLIM1;
    QAction* thick1;
    QMenu* N4;
    QAction* frac1;
    QAction* fracw1;
    QAction* hyoko1;
    QMenu* Edit2;
    QAction* Cut1;
    QAction* Copy1;
    QAction* Paste1;
    QMenu* env1;
    QAction* sikii1;
    QMenu* help2;
    QAction* usage1;
    QAction* version1;

    // Tool bar.
    QToolBar* ToolBar1;
    QAction* pointToolAction;
    QAction* penToolAction;
    QAction* eraserToolAction;
    QAction* clearPointsAction;
    QToolButton* ToolButton7;
    QToolButton* ToolButton1;
    QToolButton* ToolButton2;
    QToolButton* ToolButton3;
    QToolButton* ToolButton4;
    QToolButton* ToolButton8;
    QToolButton* ToolButton11;

    // Left column.
    QFrame* Bevel1;
    QLabel* Label4;
    QLineEdit* Edit4;
    QLabel* Label5;
    QPushButton* BitBtn1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLabel* Label3;
    QLineEdit* Edit3;
    QPushButton* Button1;
    QLabel* Label1;
    MemoBox* Memo1;

    QScrollArea* ScrollBox1;
    ImageView* Image;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createLeftColumn(QWidget* client);
    void selectTool(ToolMode mode, Colour penColour);
    void drawGuideLine(QPoint a, QPoint b, Mix mode);
    void connectCommand(QAction* action, void (TForm1::*handler)());

    Session& session_;
    Raster map_;
    Pen pen_;
    QWidget* client_ = nullptr;

    bool FDrawing = false;
    Point FStartPoint;
    Point FCurrentPoint;
    ToolMode FToolMode = tmPoints;
    QString FFileName;
};

} // namespace tarvelo
