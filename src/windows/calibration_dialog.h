#pragma once

#include <QDialog>

#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace tarvelo {

// 縮尺の較正: the user has dragged along a known distance on the map (a scale bar, a
// grid square) and types its length on the ground; the dialog proposes the scanner
// resolution that makes it so, pixels × scale × 0.0254 / metres, and OK takes it.
class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    CalibrationDialog(double pixels, double scale, QWidget* parent = nullptr);

    // The resolution the typed length gives, or nothing while it is no length.
    std::optional<double> proposedDpi() const;

    QLabel* measuredLabel;
    QLineEdit* metresBox;
    QLabel* proposalLabel;
    QDialogButtonBox* buttons;

private:
    void showProposal();

    double pixels_;
    double scale_;
};

// The dpi that makes `pixels` of a map at 1 : `scale` measure `metres` on the ground.
std::optional<double> calibratedDpi(double pixels, double scale, double metres);

} // namespace tarvelo
