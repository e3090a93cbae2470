/*
 * Builds the area window around a shared workspace and session. Actions become tool-bar buttons,
 * and the area raster is shown either by a fixed image view in a scroll box or, in workbench mode,
 * by a sheet view that fills the client area. Mouse presses, moves and releases on the view go to
 * the session's area tools. Each edit that returns a non-empty changed rectangle is announced
 * through the workspace's areaChanged signal, which repaints the view. Selecting a tool keeps the
 * pen and fill buttons' checked state in step with the session, and closing the window emits
 * closed.
 */
#include "windows/area_window.h"

#include "image/clipboard_picture.h"
#include "windows/command.h"
#include "windows/glyphs.h"
#include "windows/image_view.h"
#include "windows/sheet_view.h"
#include "windows/view_actions.h"
#include "windows/tool_bar.h"
#include "windows/window_font.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>


namespace tarvelo {

namespace {
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 431;
constexpr int kLeft = 170;
constexpr int kTop = 60;
constexpr int kToolBarHeight = 29;
constexpr int kToolBarIndent = 6;
constexpr int kToolButtonWidth = 23;
constexpr int kToolButtonHeight = 22;
constexpr QRect kScrollBoxGeometry{0, 32, 640, 400};
// The workbench opens larger, for the whole sheet.
constexpr QSize kWorkbenchSize{900, 700};
} // namespace

AreaWindow::AreaWindow(Workspace& workspace, QWidget* parent)
    : QMainWindow(parent)
    , workspace_(workspace)
    , session_(workspace.session)
{
    setWindowTitle(QStringLiteral("範囲面積"));
    setFont(windowFont());
    client_ = new QWidget(this);
    setCentralWidget(client_);
    // The filter on the client area lets eventFilter resize the tool bar and sheet view whenever
    // the client area changes size.
    client_->installEventFilter(this);
    // The actions must exist before the tool bar, which builds its buttons from them.
    createActions();
    createToolBar();

    // Only one of view and sheetView is created, and the other stays null; eventFilter relies on
    // this when it checks sheetView.
    if (isWorkbench(workspace_.mode)) {
        createWorkbench();
        resize(kWorkbenchSize);
    } else {
        scrollBox = new QScrollArea(client_);
        scrollBox->setGeometry(kScrollBoxGeometry);
        scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view = new ImageView(session_.document().area, QStringLiteral("範囲面積の画像"));
        scrollBox->setWidget(view);
        connectMouseHandlers(view, this);
        connect(&workspace_, &Workspace::areaChanged, view, &ImageView::rasterChanged);
        resize(kClientWidth, kClientHeight);
    }
    move(kLeft, kTop);
}

void AreaWindow::createActions()
{
    // Each action's tool tip repeats its text. Its trigger runs the handler through
    // connectCommand, so anything the handler throws is shown in an error box instead of reaching
    // the event loop.
    auto make = [this](const QString& hint, const QIcon& icon, void (AreaWindow::*handler)()) {
        auto* action = new QAction(icon, hint, this);
        action->setToolTip(hint);
        connectCommand(action, &QAction::triggered, this, handler);
        return action;
    };
    penAction = make(QStringLiteral("ペン"), glyphs::pencil(), &AreaWindow::selectPenTool);
    fillAction = make(QStringLiteral("塗りつぶし"), glyphs::paintBucket(), &AreaWindow::selectFillTool);
    thickenAction = make(QStringLiteral("太くする"), glyphs::thickStroke(), &AreaWindow::thickenLines);
    thinAction = make(QStringLiteral("細くする"), glyphs::thinStroke(), &AreaWindow::thinLines);
    undoAction = make(QStringLiteral("塗りつぶしの取消"), glyphs::bentReturnArrow(), &AreaWindow::undoFill);
    // Push buttons that the tool handlers show pressed.
    penAction->setCheckable(true);
    fillAction->setCheckable(true);
}

void AreaWindow::createToolBar()
{
    toolBar = new QToolBar(client_);
    toolBar->setGeometry(0, 0, kClientWidth, kToolBarHeight);
    setUpToolBar(toolBar, kToolBarIndent);
    const QSize size(kToolButtonWidth, kToolButtonHeight);
    penButton = addToolButton(toolBar, penAction, size);
    toolBar->addSeparator();
    fillButton = addToolButton(toolBar, fillAction, size);
    toolBar->addSeparator();
    thickenButton = addToolButton(toolBar, thickenAction, size);
    thinButton = addToolButton(toolBar, thinAction, size);
    toolBar->addSeparator();
    undoFillButton = addToolButton(toolBar, undoAction, size);
}

void AreaWindow::createWorkbench()
{
    sheetView = new SheetView(session_.document().area, QStringLiteral("範囲面積の画像"), client_);
    connectMouseHandlers(sheetView, this);
    connect(&workspace_, &Workspace::areaChanged, sheetView, &SheetView::rasterChanged);
    viewActions = createViewActions(this, sheetView);
    // Undo and redo take back any change to either raster, from either window.
    undoChangeAction = new QAction(QStringLiteral("元に戻す"), this);
    undoChangeAction->setShortcut(QKeySequence::Undo);
    // Undo and redo act on the workspace rather than the session, and they also go through
    // runCommand so that a failure is shown in an error box.
    connect(undoChangeAction, &QAction::triggered, this, [this] { runCommand(this, [this] { workspace_.undo(); }); });
    redoChangeAction = new QAction(QStringLiteral("やり直し"), this);
    setDistinctShortcuts(redoChangeAction, {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(QKeySequence::Redo)});
    connect(redoChangeAction, &QAction::triggered, this, [this] { runCommand(this, [this] { workspace_.redo(); }); });
    // Adding the actions to the window makes their shortcuts work even though no button or menu
    // shows them.
    addAction(undoChangeAction);
    addAction(redoChangeAction);
}

bool AreaWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The tool bar follows the width of the window's client area, and the
    // workbench's view takes all the space below it.
    if (watched == client_ && event->type() == QEvent::Resize) {
        // A resize can arrive before the tool bar or sheet view exists, so each one is checked for
        // null first.
        if (toolBar)
            toolBar->resize(client_->width(), kToolBarHeight);
        if (sheetView)
            sheetView->setGeometry(0, kScrollBoxGeometry.top(), client_->width(),
                                   client_->height() - kScrollBoxGeometry.top());
    }
    // The event is passed on and never consumed here.
    return QMainWindow::eventFilter(watched, event);
}

void AreaWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

bool AreaWindow::penMode() const
{
    return session_.areaTools().tool() == AreaTool::Pen;
}

void AreaWindow::selectTool(AreaTool tool)
{
    // Both check states come from the one tool, so at most one of the two buttons shows pressed;
    // the session is told of the choice afterwards.
    penAction->setChecked(tool == AreaTool::Pen);
    fillAction->setChecked(tool == AreaTool::Fill);
    session_.areaTools().select(tool);
}

void AreaWindow::selectPenTool()
{
    selectTool(AreaTool::Pen);
}

void AreaWindow::selectFillTool()
{
    selectTool(AreaTool::Fill);
}

void AreaWindow::thickenLines()
{
    BusyCursor busy;
    // BusyCursor keeps the hourglass until the function returns or throws, and the rectangle the
    // session returns is announced for repainting.
    emit workspace_.areaChanged(session_.thickenArea());
}

void AreaWindow::thinLines()
{
    BusyCursor busy;
    emit workspace_.areaChanged(session_.thinArea());
}

void AreaWindow::viewPressed(Point at)
{
    // The clipboard lets go of the last press's copy before the next is made, so
    // that the press can write over it.
    if (offeredPress_)
        QGuiApplication::clipboard()->clear();
    session_.areaTools().press(at);
    // The copy the press keeps is offered to the clipboard, turned into a picture
    // only when one is asked for.
    offeredPress_ = offerOnClipboard(session_.areaTools().pressSnapshot());
}

void AreaWindow::viewMoved(Point at)
{
    const Rect changed = session_.areaTools().move(at);
    // An empty rectangle means nothing changed, so no repaint is asked for.
    if (!changed.isEmpty())
        emit workspace_.areaChanged(changed);
}

void AreaWindow::viewReleased(Point at)
{
    const Rect changed = session_.areaTools().release(at);
    if (!changed.isEmpty())
        emit workspace_.areaChanged(changed);
}

void AreaWindow::undoFill()
{
    // The session undoes the last fill; its rectangle is announced only when pixels changed.
    const Rect changed = session_.undoFill();
    if (!changed.isEmpty())
        emit workspace_.areaChanged(changed);
}

} // namespace tarvelo
