#include "windows/area_window.h"

#include "image/qimage_bridge.h"
#include "raster/border_fill.h"
#include "raster/draw.h"
#include "raster/geometry.h"
#include "raster/thicken.h"
#include "raster/thin.h"
#include "windows/command.h"
#include "windows/glyphs.h"
#include "windows/image_view.h"
#include "windows/window_font.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMimeData>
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
constexpr Colour kRegionColour = kBlack;

Point toPoint(QPoint at)
{
    return {at.x(), at.y()};
}
} // namespace

TForm4::TForm4(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("範囲面積"));
    setFont(windowFont());
    createToolBar();

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setGeometry(0, 32, 640, 400);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image = new ImageView(area_, QStringLiteral("範囲面積の画像"));
    ScrollBox1->setWidget(Image);
    connectMouseHandlers(Image, this);

    resize(kClientWidth, kClientHeight);
    move(kLeft, kTop);
    runCommand(this, [this] { FormCreate(); });
}

void TForm4::createToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setGeometry(0, 0, kClientWidth, kToolBarHeight);
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setContentsMargins(kToolBarIndent, 0, 0, 0);
    ToolBar1->setAccessibleName(QStringLiteral("ツールバー"));

    auto button = [this](const QString& hint, const QIcon& icon, void (TForm4::*handler)(), QAction*& action) {
        action = new QAction(icon, hint, this);
        action->setToolTip(hint);
        connect(action, &QAction::triggered, this, [this, handler] { runCommand(this, [&] { (this->*handler)(); }); });
        ToolBar1->addAction(action);
        auto* created = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(action));
        created->setFixedSize(kToolButtonWidth, kToolButtonHeight);
        created->setAutoRaise(true);
        created->setAccessibleName(hint);
        return created;
    };
    ToolButton2 = button(QStringLiteral("ペン"), glyphs::pencil(), &TForm4::ToolButton2Click, penAction);
    ToolBar1->addSeparator();
    ToolButton4 = button(QStringLiteral("塗りつぶし"), glyphs::paintBucket(), &TForm4::ToolButton4Click, fillAction);
    ToolBar1->addSeparator();
    ToolButton6 = button(QStringLiteral("太くする"), glyphs::thickStroke(), &TForm4::ToolButton6Click, thickenAction);
    ToolButton7 = button(QStringLiteral("細くする"), glyphs::thinStroke(), &TForm4::SLIM1Click, thinAction);
    ToolBar1->addSeparator();
    ToolButton9 = button(QStringLiteral("塗りつぶしの取消"), glyphs::bentReturnArrow(), &TForm4::ToolButton9Click,
                         undoAction);
    // Push buttons that the tool handlers show pressed.
    penAction->setCheckable(true);
    fillAction->setCheckable(true);
}

void TForm4::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ToolBar1->resize(width(), kToolBarHeight);
}

void TForm4::refresh()
{
    Image->update();
}

void TForm4::FormCreate()
{
    area_ = Raster(kInitialWidth, kInitialHeight);
    Image->setRaster(area_);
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
    thickenAreaLines(area_);
    refresh();
}

void TForm4::SLIM1Click()
{
    BusyCursor busy;
    thinLines(area_);
    refresh();
}

void TForm4::ImageMouseDown(QPoint)
{
    FDrawing = true;
    // The undo snapshot, taken at every press with either tool.
    QGuiApplication::clipboard()->setImage(imageFromRaster(area_));
}

void TForm4::ImageMouseMove(QPoint at)
{
    if (!FDrawing || !FPenMode)
        return;
    paintSquare(area_, toPoint(at), kRegionColour);
    refresh();
}

void TForm4::ImageMouseUp(QPoint at)
{
    if (!FDrawing)
        return;
    if (FPenMode)
        paintSquare(area_, toPoint(at), kRegionColour);
    else
        borderFill(area_, toPoint(at), kRegionColour);
    FDrawing = false;
    refresh();
}

void TForm4::ToolButton9Click()
{
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    if (!held || !held->hasImage())
        return;
    drawRaster(area_, rasterFromImage(QGuiApplication::clipboard()->image()), Point{0, 0});
    refresh();
}

} // namespace tarvelo
