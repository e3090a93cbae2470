#include "windows/map_window.h"

#include "settings/settings_file.h"
#include "windows/area_window.h"
#include "windows/command.h"
#include "windows/glyphs.h"
#include "windows/image_view.h"
#include "windows/memo_box.h"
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

constexpr int kClientWidth = 736;
constexpr int kClientHeight = 433;
constexpr int kToolBarHeight = 29;
constexpr int kToolButtonSize = 25;
constexpr int kToolBarIndent = 7;
constexpr int kToolBarGap = 8;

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
constexpr int kElevationCaptionTop = 40;
constexpr Place kElevationPlace{kColumnLeft, 56, 57, kBoxHeight};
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

void place(QWidget* widget, Place p)
{
    widget->setGeometry(p.left, p.top, p.width, p.height);
}

QLabel* label(QWidget* parent, const QString& text, int left, int top)
{
    auto* created = new QLabel(text, parent);
    created->move(left, top);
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

TForm1::TForm1(Session& session, bool allCommands, QWidget* parent)
    : QMainWindow(parent)
    , session_(session)
    , document_(session.document)
    , allCommands_(allCommands)
{
    setWindowTitle(QStringLiteral("Tarvelo"));
    setFont(windowFont());
    client_ = new QWidget(this);
    setCentralWidget(client_);

    createActions(allCommands);
    createMenus();
    createToolBar();
    createLeftColumn(client_);

    ScrollBox1 = new QScrollArea(client_);
    place(ScrollBox1, kScrollBoxPlace);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image = new ImageView(document_.map, QStringLiteral("地図"));
    ScrollBox1->setWidget(Image);
    connectMouseHandlers(Image, this);
    connect(&session_, &Session::mapChanged, Image, qOverload<>(&QWidget::update));

    setTabOrder(Memo1, Button1);
    setTabOrder(Button1, BitBtn1);
    setTabOrder(BitBtn1, Edit1);
    setTabOrder(Edit1, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, ToolBar1);
    setTabOrder(ToolBar1, ScrollBox1);

    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    runCommand(this, [this] { FormCreate(); });
    ToolBar1->setFocus();
}

void TForm1::createActions(bool allCommands)
{
    auto make = [this](const QString& text, void (TForm1::*handler)()) {
        auto* action = new QAction(text, this);
        connectCommand(action, &QAction::triggered, this, handler);
        return action;
    };
    Open1 = make(QStringLiteral("画像(BMP)を開く"), &TForm1::Open1Click);
    Open1->setIcon(glyphs::openFolder());
    Open1->setToolTip(QStringLiteral("開く"));
    Saveas1 = make(QStringLiteral("画像(BMP)を保存"), &TForm1::Saveas1Click);
    bb1 = make(QStringLiteral("メモ(TXT)を保存"), &TForm1::bb1Click);
    Exit1 = make(QStringLiteral("終了"), &TForm1::Exit1Click);
    SLIM1 = make(QStringLiteral("細くする"), &TForm1::SLIM1Click);
    SLIM1->setIcon(glyphs::thinStroke());
    thick1 = make(QStringLiteral("太くする"), &TForm1::thick1Click);
    thick1->setIcon(glyphs::thickStroke());
    frac1 = make(QStringLiteral("傾斜角度"), &TForm1::frac1Click);
    fracw1 = make(QStringLiteral("面積"), &TForm1::fracw1Click);
    hyoko1 = make(QStringLiteral("標高差（半自動）"), &TForm1::hyoko1Click);
    Cut1 = make(QStringLiteral("カット"), &TForm1::Cut1Click);
    Copy1 = make(QStringLiteral("コピー"), &TForm1::Copy1Click);
    Paste1 = make(QStringLiteral("ペースト"), &TForm1::Paste1Click);
    sikii1 = make(QStringLiteral("パラメータ変更"), &TForm1::sikii1Click);
    usage1 = make(QStringLiteral("使い方"), &TForm1::usage1Click);
    version1 = make(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"), &TForm1::version1Click);

    pointToolAction = make(QStringLiteral("点の指定"), &TForm1::ToolButton1Click);
    pointToolAction->setIcon(glyphs::arrowPointer());
    penToolAction = make(QStringLiteral("ペン"), &TForm1::ToolButton2Click);
    penToolAction->setIcon(glyphs::pencil());
    eraserToolAction = make(QStringLiteral("消しゴム"), &TForm1::ToolButton3Click);
    eraserToolAction->setIcon(glyphs::eraser());
    for (QAction* tool : {pointToolAction, penToolAction, eraserToolAction})
        tool->setCheckable(true);
    pointToolAction->setChecked(true);
    clearPointsAction = make(QStringLiteral("点指定解除"), &TForm1::ToolButton11Click);
    clearPointsAction->setIcon(glyphs::bentReturnArrow());

    // These commands exist in full but are offered only to a run that asks for them.
    for (QAction* workbench : {Saveas1, bb1, hyoko1, sikii1})
        workbench->setEnabled(allCommands);
}

void TForm1::createMenus()
{
    File1 = menuBar()->addMenu(QStringLiteral("ファイル"));
    File1->addAction(Open1);
    File1->addSeparator();
    File1->addAction(Saveas1);
    File1->addAction(bb1);
    File1->addSeparator();
    File1->addAction(Exit1);
    slim2 = menuBar()->addMenu(QStringLiteral("線の太さ"));
    slim2->addAction(SLIM1);
    slim2->addAction(thick1);
    N4 = menuBar()->addMenu(QStringLiteral("計算"));
    N4->addAction(frac1);
    N4->addAction(fracw1);
    N4->addAction(hyoko1);
    Edit2 = menuBar()->addMenu(QStringLiteral("編集"));
    Edit2->addAction(Cut1);
    Edit2->addAction(Copy1);
    Edit2->addAction(Paste1);
    env1 = menuBar()->addMenu(QStringLiteral("環境設定"));
    env1->addAction(sikii1);
    help2 = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ"));
    help2->addAction(usage1);
    help2->addAction(version1);
}

void TForm1::createToolBar()
{
    ToolBar1 = new QToolBar(client_);
    place(ToolBar1, {0, 0, kClientWidth, kToolBarHeight});
    setUpToolBar(ToolBar1, kToolBarIndent);
    // The map window's tool bar is a stop of the Tab key.
    ToolBar1->setFocusPolicy(Qt::TabFocus);
    const QSize size(kToolButtonSize, kToolButtonSize);
    ToolButton7 = addToolButton(ToolBar1, Open1, size);
    addGap(ToolBar1);
    ToolButton1 = addToolButton(ToolBar1, pointToolAction, size);
    ToolBar1->addSeparator();
    ToolButton2 = addToolButton(ToolBar1, penToolAction, size);
    ToolButton3 = addToolButton(ToolBar1, eraserToolAction, size);
    ToolBar1->addSeparator();
    ToolButton4 = addToolButton(ToolBar1, thick1, size);
    ToolButton8 = addToolButton(ToolBar1, SLIM1, size);
    addGap(ToolBar1);
    ToolButton11 = addToolButton(ToolBar1, clearPointsAction, size);
}

void TForm1::createLeftColumn(QWidget* client)
{
    Bevel1 = new QFrame(client);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    place(Bevel1, kBevelPlace);

    Label4 = label(client, QStringLiteral("標高差(入力可)"), kColumnLeft, kElevationCaptionTop);
    Edit4 = new QLineEdit(client);
    place(Edit4, kElevationPlace);
    Label4->setBuddy(Edit4);
    Label5 = label(client, QStringLiteral("m"), kElevationUnitLeft, kElevationPlace.top);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("再計算"), client);
    place(BitBtn1, kRecalculatePlace);
    connectCommand(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);

    Label2 = label(client, QStringLiteral("面積（ha）"), kColumnLeft, kAreaCaptionTop);
    Edit1 = new QLineEdit(client);
    place(Edit1, kAreaPlace);
    Label2->setBuddy(Edit1);

    Label3 = label(client, QStringLiteral("傾斜角度（°）"), kColumnLeft, kAngleCaptionTop);
    Edit3 = new QLineEdit(client);
    place(Edit3, kAnglePlace);
    Label3->setBuddy(Edit3);

    Button1 = new QPushButton(QStringLiteral("↓メモに記録"), client);
    place(Button1, kRecordPlace);
    connectCommand(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    Label1 = label(client, QStringLiteral("面積　傾斜"), kMemoCaptionLeft, kMemoCaptionTop);
    Memo1 = new MemoBox(client);
    place(Memo1, kMemoPlace);
    Label1->setBuddy(Memo1);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Only the tool bar follows the window's width.
    ToolBar1->resize(client_->width(), kToolBarHeight);
}

void TForm1::FormCreate()
{
    // Each bad value keeps its default and is reported once the window is set up,
    // so the program still comes up usable.
    const std::vector<std::string> readFailures = readSettings(document_.settings);
    document_.map = Raster(kInitialWidth, kInitialHeight);
    emit session_.mapChanged();
    ToolButton1Click();
    for (const std::string& failure : readFailures)
        showCommandError(this, failure);
}

void TForm1::Exit1Click()
{
    writeSettings(document_.settings);
    session_.Form4->close();
    // Closing this window runs its close handler, which writes the same settings a
    // second time; Exit has always ended that way.
    close();
}

void TForm1::FormClose()
{
    writeSettings(document_.settings);
    session_.Form4->close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool closed = false;
    runCommand(this, [&] {
        FormClose();
        closed = true;
    });
    // A failed settings write keeps every window open and the run going.
    if (closed)
        event->accept();
    else
        event->ignore();
}

} // namespace tarvelo
