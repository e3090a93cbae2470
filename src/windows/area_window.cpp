#include "windows/area_window.h"

#include "image/clipboard_picture.h"
#include "windows/command.h"
#include "windows/glyphs.h"
#include "windows/image_view.h"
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
    createActions();
    createToolBar();

    scrollBox = new QScrollArea(client_);
    scrollBox->setGeometry(kScrollBoxGeometry);
    scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view = new ImageView(session_.document().area, QStringLiteral("範囲面積の画像"));
    scrollBox->setWidget(view);
    connectMouseHandlers(view, this);
    connect(&workspace_, &Workspace::areaChanged, view, qOverload<>(&QWidget::update));

    resize(kClientWidth, kClientHeight);
    move(kLeft, kTop);
}

void AreaWindow::createActions()
{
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

void AreaWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    toolBar->resize(client_->width(), kToolBarHeight);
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
    session_.thickenArea();
    emit workspace_.areaChanged();
}

void AreaWindow::thinLines()
{
    BusyCursor busy;
    session_.thinArea();
    emit workspace_.areaChanged();
}

void AreaWindow::viewPressed(Point at)
{
    // The clipboard lets go of the last press's copy before the next is made.
    if (QGuiApplication::clipboard()->ownsClipboard())
        QGuiApplication::clipboard()->clear();
    session_.areaTools().press(at);
    // The copy the press keeps is offered to the clipboard, turned into a picture
    // only when one is asked for.
    offerOnClipboard(session_.areaTools().pressSnapshot());
}

void AreaWindow::viewMoved(Point at)
{
    if (!session_.areaTools().move(at).isEmpty())
        emit workspace_.areaChanged();
}

void AreaWindow::viewReleased(Point at)
{
    if (!session_.areaTools().release(at).isEmpty())
        emit workspace_.areaChanged();
}

void AreaWindow::undoFill()
{
    if (!session_.undoFill().isEmpty())
        emit workspace_.areaChanged();
}

} // namespace tarvelo
