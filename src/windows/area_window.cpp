#include "windows/area_window.h"

#include "image/clipboard_picture.h"
#include "raster/border_fill.h"
#include "raster/draw.h"
#include "raster/thicken.h"
#include "raster/thin.h"
#include "windows/command.h"
#include "windows/glyphs.h"
#include "windows/image_view.h"
#include "windows/tool_bar.h"
#include "windows/window_font.h"

#include <QAction>
#include <QCloseEvent>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>

#include <optional>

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
constexpr Colour kRegionColour = kBlack;
} // namespace

TForm4::TForm4(Session& session, QWidget* parent)
    : QMainWindow(parent)
    , session_(session)
    , document_(session.document)
{
    setWindowTitle(QStringLiteral("範囲面積"));
    setFont(windowFont());
    client_ = new QWidget(this);
    setCentralWidget(client_);
    createActions();
    createToolBar();

    ScrollBox1 = new QScrollArea(client_);
    ScrollBox1->setGeometry(kScrollBoxGeometry);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image = new ImageView(document_.area, QStringLiteral("範囲面積の画像"));
    ScrollBox1->setWidget(Image);
    connectMouseHandlers(Image, this);
    connect(&session_, &Session::areaChanged, Image, qOverload<>(&QWidget::update));

    resize(kClientWidth, kClientHeight);
    move(kLeft, kTop);
    runCommand(this, [this] { FormCreate(); });
}

void TForm4::createActions()
{
    auto make = [this](const QString& hint, const QIcon& icon, void (TForm4::*handler)()) {
        auto* action = new QAction(icon, hint, this);
        action->setToolTip(hint);
        connectCommand(action, &QAction::triggered, this, handler);
        return action;
    };
    penAction = make(QStringLiteral("ペン"), glyphs::pencil(), &TForm4::ToolButton2Click);
    fillAction = make(QStringLiteral("塗りつぶし"), glyphs::paintBucket(), &TForm4::ToolButton4Click);
    thickenAction = make(QStringLiteral("太くする"), glyphs::thickStroke(), &TForm4::ToolButton6Click);
    thinAction = make(QStringLiteral("細くする"), glyphs::thinStroke(), &TForm4::SLIM1Click);
    undoAction = make(QStringLiteral("塗りつぶしの取消"), glyphs::bentReturnArrow(), &TForm4::ToolButton9Click);
    // Push buttons that the tool handlers show pressed.
    penAction->setCheckable(true);
    fillAction->setCheckable(true);
}

void TForm4::createToolBar()
{
    ToolBar1 = new QToolBar(client_);
    ToolBar1->setGeometry(0, 0, kClientWidth, kToolBarHeight);
    setUpToolBar(ToolBar1, kToolBarIndent);
    const QSize size(kToolButtonWidth, kToolButtonHeight);
    ToolButton2 = addToolButton(ToolBar1, penAction, size);
    ToolBar1->addSeparator();
    ToolButton4 = addToolButton(ToolBar1, fillAction, size);
    ToolBar1->addSeparator();
    ToolButton6 = addToolButton(ToolBar1, thickenAction, size);
    ToolButton7 = addToolButton(ToolBar1, thinAction, size);
    ToolBar1->addSeparator();
    ToolButton9 = addToolButton(ToolBar1, undoAction, size);
}

void TForm4::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ToolBar1->resize(client_->width(), kToolBarHeight);
}

void TForm4::FormCreate()
{
    document_.area = Raster(kInitialWidth, kInitialHeight);
    emit session_.areaChanged();
}

void TForm4::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

void TForm4::ToolButton2Click()
{
    penAction->setChecked(true);
    fillAction->setChecked(false);
    FPenMode = true;
}

void TForm4::ToolButton4Click()
{
    penAction->setChecked(false);
    fillAction->setChecked(true);
    FPenMode = false;
}

void TForm4::ToolButton6Click()
{
    BusyCursor busy;
    thickenAreaLines(document_.area);
    emit session_.areaChanged();
}

void TForm4::SLIM1Click()
{
    BusyCursor busy;
    thinLines(document_.area);
    emit session_.areaChanged();
}

void TForm4::ImageMouseDown(Point)
{
    FDrawing = true;
    // The undo snapshot, taken at every press with either tool.
    putOnClipboard(document_.area);
}

void TForm4::ImageMouseMove(Point at)
{
    if (!FDrawing || !FPenMode)
        return;
    paintSquare(document_.area, at, kRegionColour);
    emit session_.areaChanged();
}

void TForm4::ImageMouseUp(Point at)
{
    if (!FDrawing)
        return;
    if (FPenMode)
        paintSquare(document_.area, at, kRegionColour);
    else
        borderFill(document_.area, at, kRegionColour);
    FDrawing = false;
    emit session_.areaChanged();
}

void TForm4::ToolButton9Click()
{
    if (const std::optional<Raster> snapshot = clipboardRaster()) {
        drawRaster(document_.area, *snapshot, Point{0, 0});
        emit session_.areaChanged();
    }
}

} // namespace tarvelo
