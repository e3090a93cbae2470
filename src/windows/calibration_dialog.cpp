/*
 * Computes the scanner resolution that makes a dragged pixel length match a typed ground length. A
 * dialog shows this resolution live as the user types, and its OK button is enabled only while the
 * typed text gives a resolution.
 */
#include "windows/calibration_dialog.h"

#include "platform/ascii_number_text.h"
#include "platform/error.h"
#include "platform/number_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tarvelo {

namespace {
constexpr double kMetresPerInch = 0.0254;
constexpr int kShownDecimals = 1;
} // namespace

std::optional<double> calibratedDpi(double pixels, double scale, double metres)
{
    // Each test is written as !(x > 0), so NaN is refused along with zero and negative values.
    if (!(pixels > 0) || !(scale > 0) || !(metres > 0))
        return std::nullopt;
    // For example, 500 pixels at 1:25000 over 127 m gives 500 × 25000 × 0.0254 / 127 = 2500 dpi.
    const double dpi = pixels * scale * kMetresPerInch / metres;
    // A result that overflows to infinity gives nothing rather than an unusable resolution.
    return std::isfinite(dpi) ? std::optional(dpi) : std::nullopt;
}

CalibrationDialog::CalibrationDialog(double pixels, double scale, QWidget* parent)
    : QDialog(parent), pixels_(pixels), scale_(scale)
{
    setWindowTitle(QStringLiteral("縮尺の較正"));
    measuredLabel = new QLabel(
        QStringLiteral("引いた線の長さ: %1 画素（縮尺 %2 分の１）")
            .arg(QString::number(pixels, 'f', kShownDecimals), QString::fromStdString(formatGeneral(scale))),
        this);
    metresBox = new QLineEdit(this);
    metresBox->setAccessibleName(QStringLiteral("実際の長さ（m）"));
    proposalLabel = new QLabel(this);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("実際の長さ（m）:"), metresBox);
    form->addRow(QStringLiteral("スキャナの解像度:"), proposalLabel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(measuredLabel);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(metresBox, &QLineEdit::textChanged, this, &CalibrationDialog::showProposal);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This first call makes the label and the OK state match the still empty box before any
    // typing.
    showProposal();
}

std::optional<double> CalibrationDialog::proposedDpi() const
{
    try {
        // A parse failure throws Error, which is caught below and read as no proposal.
        const double metres = parseFloat(asciiNumberText(metresBox->text().toStdString()));
        return calibratedDpi(pixels_, scale_, metres);
    } catch (const Error&) {
        return std::nullopt;
    }
}

void CalibrationDialog::showProposal()
{
    const std::optional<double> dpi = proposedDpi();
    proposalLabel->setText(dpi ? QStringLiteral("%1 dpi").arg(QString::number(*dpi, 'f', kShownDecimals))
                               : QStringLiteral("（長さを入力してください）"));
    buttons->button(QDialogButtonBox::Ok)->setEnabled(dpi.has_value());
}

} // namespace tarvelo
