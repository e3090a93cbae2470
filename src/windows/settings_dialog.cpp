#include "windows/settings_dialog.h"

#include "platform/number_text.h"
#include "windows/command.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QScreen>

#include <string>

namespace tarvelo {
namespace {

constexpr int kClientWidth = 229;
constexpr int kClientHeight = 152;

// One row per setting: the caption, the edit box and the unit share the row's top.
constexpr int kCaptionLeft = 8;
constexpr int kEditLeft = 136;
constexpr int kEditWidth = 41;
constexpr int kEditHeight = 20;
constexpr int kUnitLeft = 184;
constexpr int kDpiRowTop = 8;
constexpr int kScaleRowTop = 40;
constexpr int kIntervalRowTop = 72;

constexpr QRect kOkButtonGeometry{80, 104, 65, 33};

QString textOf(double value)
{
    return QString::fromStdString(formatGeneral(value));
}

double valueOf(const QLineEdit* edit)
{
    return parseFloat(edit->text().toStdString());
}

} // namespace

TForm3::TForm3(MeasurementSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , settings_(settings)
{
    setWindowTitle(QString::fromUtf8("環境設定"));
    setFixedSize(kClientWidth, kClientHeight);
    setModal(false);

    Label4 = addLabel("スキャナの解像度：", kCaptionLeft, kDpiRowTop);
    Edit1 = addEdit(kDpiRowTop);
    Label1 = addLabel("ｄｐｉ", kUnitLeft, kDpiRowTop);
    Label5 = addLabel("元の地図の縮尺：", kCaptionLeft, kScaleRowTop);
    Edit2 = addEdit(kScaleRowTop);
    Label2 = addLabel("分の１", kUnitLeft, kScaleRowTop);
    Label6 = addLabel("等高線間の標高差：", kCaptionLeft, kIntervalRowTop);
    Edit3 = addEdit(kIntervalRowTop);
    Label3 = addLabel("ｍ", kUnitLeft, kIntervalRowTop);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(kOkButtonGeometry);
    // A QDialog would otherwise make its first auto-default button the default one,
    // and Enter in a box would then press OK.
    Button1->setAutoDefault(false);
    Button1->setDefault(false);

    // The captions name their boxes for assistive technology.
    Label4->setBuddy(Edit1);
    Label5->setBuddy(Edit2);
    Label6->setBuddy(Edit3);

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Edit2);
    setTabOrder(Edit2, Edit3);
    Button1->setFocus();

    connectCommand(Button1, &QPushButton::clicked, this, &TForm3::OK1Click);
}

void TForm3::showSettings()
{
    if (isVisible()) {
        raise();
        activateWindow();
    } else {
        centreOnScreen();
        show();
    }
    Edit1->setText(textOf(settings_.dpi));
    Edit2->setText(textOf(settings_.scale));
    Edit3->setText(textOf(settings_.itv));
}

void TForm3::OK1Click()
{
    settings_.dpi = valueOf(Edit1);
    settings_.scale = valueOf(Edit2);
    settings_.itv = valueOf(Edit3);
    hide();
}

void TForm3::reject()
{
}

QLabel* TForm3::addLabel(const char* utf8Text, int left, int top)
{
    auto* label = new QLabel(QString::fromUtf8(utf8Text), this);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLineEdit* TForm3::addEdit(int top)
{
    auto* edit = new QLineEdit(this);
    edit->setGeometry(kEditLeft, top, kEditWidth, kEditHeight);
    return edit;
}

void TForm3::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

} // namespace tarvelo
