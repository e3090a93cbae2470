#pragma once

#include "raster/draw.h"
#include "raster/geometry.h"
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

// The map window: the view of the map raster with its tools, the measurement
// commands, the result boxes and the memo. Handlers keep the names the commands
// have always had; beside each, where a user finds it.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    enum ToolMode : std::uint8_t { tmPoints = 0, tmPen = 1, tmEraser = 2 };

    // `allCommands` enables the four commands that are otherwise offered disabled.
    explicit TForm1(Session& session, bool allCommands = false, QWidget* parent = nullptr);

    const Pen& mapPen() const { return pen_; }
    ToolMode toolMode() const { return FToolMode; }
    const QString& fileName() const { return FFileName; }

    // Commands. Each may throw; the controls run them through the one catching helper.
    void FormCreate();         // the window's creation
    void FormClose();          // closing the window
    void Open1Click();         // ファイル › 画像(BMP)を開く; tool button 開く
    void OpenFile(const QString& path); // Open after its dialog; also a map named on the command line
    void Saveas1Click();       // ファイル › 画像(BMP)を保存
    void Save1Click();         // run by Save as
    void bb1Click();           // ファイル › メモ(TXT)を保存
    void Exit1Click();         // ファイル › 終了
    void SLIM1Click();         // 線の太さ › 細くする; tool button 細くする
    void thick1Click();        // 線の太さ › 太くする; tool button 太くする
    void frac1Click();         // 計算 › 傾斜角度
    void fracw1Click();        // 計算 › 面積
    void hyoko1Click();        // 計算 › 標高差（半自動）
    void Cut1Click();          // 編集 › カット
    void Copy1Click();         // 編集 › コピー
    void Paste1Click();        // 編集 › ペースト
    void sikii1Click();        // 環境設定 › パラメータ変更
    void usage1Click();        // ﾍﾙﾌﾟ › 使い方
    void version1Click();      // ﾍﾙﾌﾟ › ﾊﾞｰｼﾞｮﾝ情報
    void ToolButton1Click();   // tool button 点の指定
    void ToolButton2Click();   // tool button ペン
    void ToolButton3Click();   // tool button 消しゴム
    void ToolButton11Click();  // tool button 点指定解除
    void BitBtn1Click();       // button 再計算
    void Button1Click();       // button ↓メモに記録
    void ImageMouseDown(Point at);
    void ImageMouseMove(Point at);
    void ImageMouseUp(Point at);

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
    void createActions(bool allCommands);
    void createMenus();
    void createToolBar();
    void createLeftColumn(QWidget* client);
    void selectTool(ToolMode mode, Colour penColour);
    void drawGuideLine(Point a, Point b, Mix mode);

    Session& session_;
    Document& document_;
    const bool allCommands_;
    Pen pen_;
    QWidget* client_ = nullptr;

    bool FDrawing = false;
    Point FStartPoint;
    Point FCurrentPoint;
    ToolMode FToolMode = tmPoints;
    QString FFileName;
};

} // namespace tarvelo
