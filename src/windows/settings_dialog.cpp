/*
 * Builds the settings dialog from fixed pixel geometry. It has three rows of caption, box and
 * unit, an OK button, and in the workbench a hidden button holding the dpi recorded in the map's
 * file. showSettings fills the boxes from the bound MeasurementSettings. acceptSettings reads them
 * back into it as dpi, scale and itv, hides the dialog and signals settingsAccepted. reject does
 * nothing, so OK is the only way this code hides the dialog.
 */
#include "windows/settings_dialog.h"

#include "platform/ascii_number_text.h"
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

// Client size in pixels in plain mode; the workbench uses kWorkbenchClientWidth instead of this
// width.
constexpr int kClientWidth = 229;
constexpr int kClientHeight = 152;

// One row per setting: the caption, the edit box and the unit share the row's top.
constexpr int kCaptionLeft = 8;
// Every box starts at x 136, leaving room for the captions. A box ends at 177, and its unit starts
// 7 pixels later at 184.
constexpr int kEditLeft = 136;
constexpr int kEditWidth = 41;
constexpr int kEditHeight = 20;
constexpr int kUnitLeft = 184;
// The rows are 32 pixels apart.
constexpr int kDpiRowTop = 8;
constexpr int kScaleRowTop = 40;
constexpr int kIntervalRowTop = 72;

// OK sits below the third row, whose box ends at y 92.
constexpr QRect kOkButtonGeometry{80, 104, 65, 33};
// The workbench's dialog is wider: the file's resolution stands right of the dpi row.
constexpr int kWorkbenchClientWidth = 340;
// The recorded-dpi button sits right of the dpi unit, inside the extra width of the workbench.
constexpr QRect kRecordedDpiGeometry{216, 4, 116, 26};
// The recorded dpi is offered rounded to a whole number, so 300.4 is offered as "300".
constexpr int kRecordedDpiDecimals = 0;

QString textOf(double value)
{
    return QString::fromStdString(formatGeneral(value));
}

} // namespace

// The window flags give a title bar but no close button, and keep the dialog above other windows.
SettingsDialog::SettingsDialog(MeasurementSettings& settings, StartMode mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , settings_(settings)
    , mode_(mode)
{
    setWindowTitle(QString::fromUtf8("環境設定"));
    setFixedSize(isWorkbench(mode) ? kWorkbenchClientWidth : kClientWidth, kClientHeight);
    setModal(false);

    dpiCaption = addLabel("スキャナの解像度：", kCaptionLeft, kDpiRowTop);
    dpiBox = addEdit(kDpiRowTop);
    dpiUnit = addLabel("ｄｐｉ", kUnitLeft, kDpiRowTop);
    scaleCaption = addLabel("元の地図の縮尺：", kCaptionLeft, kScaleRowTop);
    scaleBox = addEdit(kScaleRowTop);
    scaleUnit = addLabel("分の１", kUnitLeft, kScaleRowTop);
    intervalCaption = addLabel("等高線間の標高差：", kCaptionLeft, kIntervalRowTop);
    intervalBox = addEdit(kIntervalRowTop);
    intervalUnit = addLabel("ｍ", kUnitLeft, kIntervalRowTop);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setGeometry(kOkButtonGeometry);
    // A QDialog would otherwise make its first auto-default button the default one,
    // and Enter in a box would then press OK.
    okButton->setAutoDefault(false);
    okButton->setDefault(false);

    // The captions name their boxes for assistive technology.
    dpiCaption->setBuddy(dpiBox);
    scaleCaption->setBuddy(scaleBox);
    intervalCaption->setBuddy(intervalBox);

    // Tab order is dpi, OK, scale, interval. The workbench puts the recorded-dpi button between
    // dpi and OK.
    setTabOrder(dpiBox, okButton);
    setTabOrder(okButton, scaleBox);
    setTabOrder(scaleBox, intervalBox);
    // The dialog opens with focus on OK, not on a box.
    okButton->setFocus();

    connectCommand(okButton, &QPushButton::clicked, this, &SettingsDialog::acceptSettings);

    if (isWorkbench(mode)) {
        recordedDpiButton = new QPushButton(this);
        recordedDpiButton->setGeometry(kRecordedDpiGeometry);
        recordedDpiButton->setAutoDefault(false);
        recordedDpiButton->setToolTip(QStringLiteral("地図のファイルに記録されている解像度を使います"));
        recordedDpiButton->hide();
        // The button copies its stored "dpi" text into the dpi box; nothing is stored in the
        // settings until OK.
        connect(recordedDpiButton, &QPushButton::clicked, this,
                [this] { dpiBox->setText(recordedDpiButton->property("dpi").toString()); });
        setTabOrder(dpiBox, recordedDpiButton);
        setTabOrder(recordedDpiButton, okButton);
    }
}

double SettingsDialog::valueOf(const QLineEdit* edit) const
{
    const std::string typed = edit->text().toStdString();
    // Only the workbench converts the typed text with asciiNumberText before parseFloat, which
    // throws on text that is not a number.
    return parseFloat(isWorkbench(mode_) ? asciiNumberText(typed) : typed);
}

void SettingsDialog::showSettings(std::optional<double> recordedDpi)
{
    // A dialog already shown is raised and activated where it stands; a hidden one is centred
    // first.
    if (isVisible()) {
        raise();
        activateWindow();
    } else {
        centreOnScreen();
        show();
    }
    dpiBox->setText(textOf(settings_.dpi));
    if (recordedDpiButton) {
        // With no recorded dpi the button is hidden, so a value from an earlier showing is never
        // offered.
        recordedDpiButton->setVisible(recordedDpi.has_value());
        if (recordedDpi) {
            const QString dpi = QString::number(*recordedDpi, 'f', kRecordedDpiDecimals);
            recordedDpiButton->setText(QStringLiteral("ファイル: %1 dpi").arg(dpi));
            recordedDpiButton->setAccessibleName(QStringLiteral("ファイルの解像度 %1 dpi を使う").arg(dpi));
            recordedDpiButton->setProperty("dpi", dpi);
        }
    }
    scaleBox->setText(textOf(settings_.scale));
    intervalBox->setText(textOf(settings_.itv));
}

void SettingsDialog::acceptSettings()
{
    // Each value is stored as soon as it is parsed. If scale fails, dpi is already stored, and
    // hide and the signal are never reached.
    settings_.dpi = valueOf(dpiBox);
    settings_.scale = valueOf(scaleBox);
    settings_.itv = valueOf(intervalBox);
    hide();
    emit settingsAccepted();
}

void SettingsDialog::reject()
{
}

QLabel* SettingsDialog::addLabel(const char* utf8Text, int left, int top)
{
    auto* label = new QLabel(QString::fromUtf8(utf8Text), this);
    label->move(left, top);
    // Sizes the label to fit its text, so no width needs to be given.
    label->adjustSize();
    return label;
}

QLineEdit* SettingsDialog::addEdit(int top)
{
    auto* edit = new QLineEdit(this);
    edit->setGeometry(kEditLeft, top, kEditWidth, kEditHeight);
    return edit;
}

void SettingsDialog::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the dialog stays where it is.
    if (!screen)
        return;
    // The frame includes the title bar, so the whole window is centred, not just its client area.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

} // namespace tarvelo
