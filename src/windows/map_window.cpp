/*
 * Builds the main window: actions first, then the menus and tool bar that share them, a fixed left
 * column of result boxes and memo, and either the workbench's sheet view or an unscaled image view
 * in a scroll box. Each child is placed with absolute geometry in a 736 × 433 client area, and
 * only eventFilter reacts to resizing. The session and the start mode come from the shared
 * Workspace. Closing goes through closeEvent, which writes the settings and closes the area
 * window, and cancels the close when that fails.
 */
#include "windows/map_window.h"

#include "settings/settings_file.h"
#include "windows/area_window.h"
#include "windows/command.h"
#include "windows/glyphs.h"
#include "windows/image_view.h"
#include "windows/memo_box.h"
#include "windows/sheet_view.h"
#include "windows/tool_bar.h"
#include "windows/window_font.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <string>
#include <vector>

namespace tarvelo {

namespace {

// Size of the plain start's client area. The scroll box (96 + 640) and the bevel (32 + 401) end
// exactly at these edges.
constexpr int kClientWidth = 736;
constexpr int kClientHeight = 433;
constexpr int kToolBarHeight = 29;
constexpr int kToolButtonSize = 25;
constexpr int kToolBarIndent = 7;
constexpr int kToolBarGap = 8;

// A child's geometry relative to the client area: left, top, width and height in pixels.
struct Place {
    int left, top, width, height;
};

// The left column, top to bottom: the elevation box, 再計算, the two result boxes,
// the record button and the memo, framed by a raised bevel.
constexpr Place kBevelPlace{0, 32, 89, 401};
constexpr int kColumnLeft = 8;
constexpr int kResultWidth = 73;
constexpr int kBoxHeight = 20;
constexpr int kButtonHeight = 25;
// Each caption sits 16 px above its box; this caption is at 40 and the elevation box at 56.
constexpr int kElevationCaptionTop = 40;
constexpr Place kElevationPlace{kColumnLeft, 56, 57, kBoxHeight};
// Sits just right of the 57-px elevation box: 8 + 57 = 65, plus a 7-px gap.
constexpr int kElevationUnitLeft = 72;
constexpr Place kRecalculatePlace{kColumnLeft, 88, kResultWidth, kButtonHeight};
constexpr int kAreaCaptionTop = 120;
constexpr Place kAreaPlace{kColumnLeft, 136, kResultWidth, kBoxHeight};
constexpr int kAngleCaptionTop = 160;
constexpr Place kAnglePlace{kColumnLeft, 176, kResultWidth, kBoxHeight};
constexpr Place kRecordPlace{kColumnLeft, 208, kResultWidth, kButtonHeight};
constexpr int kMemoCaptionLeft = 16;
constexpr int kMemoCaptionTop = 240;
constexpr Place kMemoPlace{kColumnLeft, 256, kResultWidth, 169};
constexpr Place kScrollBoxPlace{96, 32, 640, 400};
// The workbench opens larger, for the whole sheet.
constexpr QSize kWorkbenchSize{1200, 800};

// Geometry is set in the parent's coordinates, so each Place is relative to the client area.
void place(QWidget* widget, Place p)
{
    widget->setGeometry(p.left, p.top, p.width, p.height);
}

QLabel* label(QWidget* parent, const QString& text, int left, int top)
{
    auto* created = new QLabel(text, parent);
    created->move(left, top);
    // Only the position is given, so adjustSize sizes the label to its text.
    created->adjustSize();
    return created;
}

// A plain gap between tool buttons; a divider is the same gap with a line.
void addGap(QToolBar* bar)
{
    auto* gap = new QWidget(bar);
    gap->setFixedSize(kToolBarGap, kToolButtonSize);
    bar->addWidget(gap);
}

} // namespace

MapWindow::MapWindow(Workspace& workspace, QWidget* parent)
    : QMainWindow(parent)
    , workspace_(workspace)
    , session_(workspace.session)
    , mode_(workspace.mode)
{
    setWindowTitle(QStringLiteral("Tarvelo"));
    setFont(windowFont());
    client_ = new QWidget(this);
    setCentralWidget(client_);
    // The filter lets eventFilter lay out the tool bar and the sheet view whenever the client area
    // is resized.
    client_->installEventFilter(this);

    // Actions are created first because the menus and the tool bar add them. The left column's
    // widgets must exist before the tab order below is set.
    createActions();
    createMenus();
    createToolBar();
    createLeftColumn(client_);

    QWidget* shownView = nullptr;
    if (isWorkbench(mode_)) {
        createWorkbench();
        shownView = sheetView;
    } else {
        scrollBox = new QScrollArea(client_);
        place(scrollBox, kScrollBoxPlace);
        scrollBox->setWidgetResizable(false);
        scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The view has no parent until setWidget hands it to the scroll box, which then owns it.
        // It shows the document's map raster by reference.
        view = new ImageView(session_.document().map, QStringLiteral("地図"));
        scrollBox->setWidget(view);
        connectMouseHandlers(view, this);
        // Each mapChanged rectangle, for example from cut, paste or thinning, repaints only that
        // part of the view.
        connect(&workspace_, &Workspace::mapChanged, view, &ImageView::rasterChanged);
        shownView = scrollBox;
    }

    // Tab runs up the left column from the memo to the elevation box, then goes to the tool bar
    // and last to the map's view.
    setTabOrder(memo, recordButton);
    setTabOrder(recordButton, recalculateButton);
    setTabOrder(recalculateButton, areaBox);
    setTabOrder(areaBox, slopeBox);
    setTabOrder(slopeBox, elevationBox);
    setTabOrder(elevationBox, toolBar);
    setTabOrder(toolBar, shownView);

    // The plain start adds the menu bar's height, so the client area below it is exactly 736 ×
    // 433.
    if (isWorkbench(mode_))
        resize(kWorkbenchSize);
    else
        resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    // rect() is in local coordinates, so its centre is half the window's size, and subtracting it
    // from the screen's centre centres the window. Without a primary screen the window stays where
    // it was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Runs as a command, like the controls' handlers, so it goes through the same error handling.
    runCommand(this, [this] { initialise(); });
    // Focus starts on the tool bar, the Tab stop that createToolBar enables.
    toolBar->setFocus();
}

void MapWindow::createActions()
{
    // Each action is owned by the window, and its triggered signal runs the handler through
    // connectCommand.
    auto make = [this](const QString& text, void (MapWindow::*handler)()) {
        auto* action = new QAction(text, this);
        connectCommand(action, &QAction::triggered, this, handler);
        return action;
    };
    openAction = make(QStringLiteral("画像(BMP)を開く"), &MapWindow::openMap);
    openAction->setIcon(glyphs::openFolder());
    openAction->setToolTip(QStringLiteral("開く"));
    saveAsAction = make(QStringLiteral("画像(BMP)を保存"), &MapWindow::saveMapAs);
    saveMemoAction = make(QStringLiteral("メモ(TXT)を保存"), &MapWindow::saveMemo);
    exitAction = make(QStringLiteral("終了"), &MapWindow::exitProgram);
    thinAction = make(QStringLiteral("細くする"), &MapWindow::thinLines);
    thinAction->setIcon(glyphs::thinStroke());
    thickenAction = make(QStringLiteral("太くする"), &MapWindow::thickenLines);
    thickenAction->setIcon(glyphs::thickStroke());
    slopeAction = make(QStringLiteral("傾斜角度"), &MapWindow::measureSlope);
    areaAction = make(QStringLiteral("面積"), &MapWindow::measureArea);
    elevationAction = make(QStringLiteral("標高差（半自動）"), &MapWindow::estimateElevation);
    cutAction = make(QStringLiteral("カット"), &MapWindow::cutMap);
    copyAction = make(QStringLiteral("コピー"), &MapWindow::copyMap);
    pasteAction = make(QStringLiteral("ペースト"), &MapWindow::pasteMap);
    editSettingsAction = make(QStringLiteral("パラメータ変更"), &MapWindow::editSettings);
    usageAction = make(QStringLiteral("使い方"), &MapWindow::showUsage);
    versionAction = make(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"), &MapWindow::showVersion);

    pointToolAction = make(QStringLiteral("点の指定"), &MapWindow::selectPointTool);
    pointToolAction->setIcon(glyphs::arrowPointer());
    penToolAction = make(QStringLiteral("ペン"), &MapWindow::selectPenTool);
    penToolAction->setIcon(glyphs::pencil());
    eraserToolAction = make(QStringLiteral("消しゴム"), &MapWindow::selectEraserTool);
    eraserToolAction->setIcon(glyphs::eraser());
    // The three tools are checkable, and the point tool starts checked, matching the
    // selectPointTool call in initialise.
    for (QAction* tool : {pointToolAction, penToolAction, eraserToolAction})
        tool->setCheckable(true);
    pointToolAction->setChecked(true);
    clearPointsAction = make(QStringLiteral("点指定解除"), &MapWindow::clearPoints);
    clearPointsAction->setIcon(glyphs::bentReturnArrow());

    // These commands exist in full but are offered only to a run that asks for them.
    for (QAction* offeredOnRequest : {saveAsAction, saveMemoAction, elevationAction, editSettingsAction})
        offeredOnRequest->setEnabled(offersAllCommands(mode_));
}

void MapWindow::createMenus()
{
    fileMenu = menuBar()->addMenu(QStringLiteral("ファイル"));
    fileMenu->addAction(openAction);
    fileMenu->addSeparator();
    fileMenu->addAction(saveAsAction);
    fileMenu->addAction(saveMemoAction);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAction);
    lineWidthMenu = menuBar()->addMenu(QStringLiteral("線の太さ"));
    lineWidthMenu->addAction(thinAction);
    lineWidthMenu->addAction(thickenAction);
    calculateMenu = menuBar()->addMenu(QStringLiteral("計算"));
    calculateMenu->addAction(slopeAction);
    calculateMenu->addAction(areaAction);
    calculateMenu->addAction(elevationAction);
    editMenu = menuBar()->addMenu(QStringLiteral("編集"));
    editMenu->addAction(cutAction);
    editMenu->addAction(copyAction);
    editMenu->addAction(pasteAction);
    settingsMenu = menuBar()->addMenu(QStringLiteral("環境設定"));
    settingsMenu->addAction(editSettingsAction);
    helpMenu = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ"));
    helpMenu->addAction(usageAction);
    helpMenu->addAction(versionAction);
}

void MapWindow::createToolBar()
{
    toolBar = new QToolBar(client_);
    place(toolBar, {0, 0, kClientWidth, kToolBarHeight});
    // The bar is placed by hand at the top of the client area, 29 px high, instead of being
    // docked; eventFilter keeps it as wide as the client area.
    setUpToolBar(toolBar, kToolBarIndent);
    // The map window's tool bar is a stop of the Tab key.
    toolBar->setFocusPolicy(Qt::TabFocus);
    const QSize size(kToolButtonSize, kToolButtonSize);
    openButton = addToolButton(toolBar, openAction, size);
    addGap(toolBar);
    pointToolButton = addToolButton(toolBar, pointToolAction, size);
    toolBar->addSeparator();
    penToolButton = addToolButton(toolBar, penToolAction, size);
    eraserToolButton = addToolButton(toolBar, eraserToolAction, size);
    toolBar->addSeparator();
    thickenButton = addToolButton(toolBar, thickenAction, size);
    thinButton = addToolButton(toolBar, thinAction, size);
    addGap(toolBar);
    clearPointsButton = addToolButton(toolBar, clearPointsAction, size);
}

void MapWindow::createLeftColumn(QWidget* client)
{
    columnFrame = new QFrame(client);
    // The raised panel is created first, so the boxes and buttons created after it are stacked
    // above it.
    columnFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    place(columnFrame, kBevelPlace);

    elevationCaption = label(client, QStringLiteral("標高差(入力可)"), kColumnLeft, kElevationCaptionTop);
    elevationBox = new QLineEdit(client);
    place(elevationBox, kElevationPlace);
    elevationCaption->setBuddy(elevationBox);
    elevationUnit = label(client, QStringLiteral("m"), kElevationUnitLeft, kElevationPlace.top);

    recalculateButton =
        new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("再計算"), client);
    place(recalculateButton, kRecalculatePlace);
    // Recalculate and record are wired through connectCommand like the menu actions, so their
    // failures are handled the same way.
    connectCommand(recalculateButton, &QPushButton::clicked, this, &MapWindow::recalculate);

    areaCaption = label(client, QStringLiteral("面積（ha）"), kColumnLeft, kAreaCaptionTop);
    areaBox = new QLineEdit(client);
    place(areaBox, kAreaPlace);
    areaCaption->setBuddy(areaBox);

    slopeCaption = label(client, QStringLiteral("傾斜角度（°）"), kColumnLeft, kAngleCaptionTop);
    slopeBox = new QLineEdit(client);
    place(slopeBox, kAnglePlace);
    slopeCaption->setBuddy(slopeBox);

    recordButton = new QPushButton(QStringLiteral("↓メモに記録"), client);
    place(recordButton, kRecordPlace);
    connectCommand(recordButton, &QPushButton::clicked, this, &MapWindow::recordResults);

    memoCaption = label(client, QStringLiteral("面積　傾斜"), kMemoCaptionLeft, kMemoCaptionTop);
    memo = new MemoBox(client);
    place(memo, kMemoPlace);
    memoCaption->setBuddy(memo);
}

bool MapWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the tool bar follows the width of the window's client area, and the
    // workbench's view takes all the space right of the left column.
    if (watched == client_ && event->type() == QEvent::Resize) {
        // toolBar stays null until createToolBar runs, and sheetView stays null in a plain start,
        // so both are checked.
        if (toolBar)
            toolBar->resize(client_->width(), kToolBarHeight);
        // For example, a 1200 × 780 client area gives the sheet view 1104 × 748 at (96, 32).
        if (sheetView)
            sheetView->setGeometry(kScrollBoxPlace.left, kScrollBoxPlace.top, client_->width() - kScrollBoxPlace.left,
                                   client_->height() - kScrollBoxPlace.top);
    }
    // The event is passed on, never swallowed, so the client area still handles its own resize.
    return QMainWindow::eventFilter(watched, event);
}

void MapWindow::initialise()
{
    // Each bad value keeps its default and is reported once the window is set up,
    // so the program still comes up usable.
    const std::vector<std::string> readFailures = readSettings(session_.document().settings);
    selectPointTool();
    for (const std::string& failure : readFailures)
        showCommandError(this, failure);
}

void MapWindow::exitProgram()
{
    // The settings are written before the area window closes, so a throw here leaves both windows
    // open.
    writeSettings(session_.document().settings);
    workspace_.areaWindow->close();
    // Closing this window runs its close handler, which writes the same settings a
    // second time, so every way out through this window ends alike.
    close();
}

void MapWindow::endRun()
{
    writeSettings(session_.document().settings);
    // The area window closes only after the write, so a failed write leaves it open too.
    workspace_.areaWindow->close();
}

void MapWindow::closeEvent(QCloseEvent* event)
{
    // Set only once endRun has returned, so it stays false when endRun throws inside runCommand.
    bool closed = false;
    runCommand(this, [&] {
        endRun();
        closed = true;
    });
    // A failed settings write keeps every window open and the run going.
    if (closed)
        event->accept();
    else
        event->ignore();
}

} // namespace tarvelo
