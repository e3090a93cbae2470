#pragma once

#include "settings/measurement_settings.h"
#include "windows/start_mode.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelo {

// The settings dialog "環境設定": a small modeless, stay-on-top dialog that edits the
// three measurement settings during a run. It is made hidden at start-up and lives for
// the whole run; only its OK button hides it.
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    // The workbench's dialog also reads numbers typed in full-width characters and
    // offers the resolution the map's file records.
    explicit SettingsDialog(MeasurementSettings& settings, StartMode mode = StartMode::Plain,
                            QWidget* parent = nullptr);

    // Shows the dialog (it stays shown if it already is) and fills the three boxes
    // with the current settings, replacing whatever was typed. `recordedDpi`, the
    // resolution the map's file records, is offered beside the dpi box when given.
    void showSettings(std::optional<double> recordedDpi = std::nullopt);

    // Converts the boxes into dpi, scale and itv in that order, each stored at once,
    // then hides the dialog. A box that is not a number throws Error with
    // messages::notAFloat; the boxes before it stay stored and the dialog stays shown.
    void acceptSettings(); // button OK

    QLabel* dpiCaption = nullptr; // "スキャナの解像度："
    QLineEdit* dpiBox = nullptr;
    QLabel* dpiUnit = nullptr; // "ｄｐｉ"
    QLabel* scaleCaption = nullptr; // "元の地図の縮尺："
    QLineEdit* scaleBox = nullptr;
    QLabel* scaleUnit = nullptr; // "分の１"
    QLabel* intervalCaption = nullptr; // "等高線間の標高差："
    QLineEdit* intervalBox = nullptr;
    QLabel* intervalUnit = nullptr; // "ｍ"
    QPushButton* okButton = nullptr;
    QPushButton* recordedDpiButton = nullptr; // the workbench's: the file's resolution into the dpi box

signals:
    // OK stored the three settings.
    void settingsAccepted();

public slots:
    // Without a close box the dialog is hidden only by OK: Escape and a close request
    // from the window manager leave it shown.
    void reject() override;

private:
    QLabel* addLabel(const char* utf8Text, int left, int top);
    QLineEdit* addEdit(int top);
    void centreOnScreen();

    double valueOf(const QLineEdit* edit) const;

    MeasurementSettings& settings_;
    const StartMode mode_;
};

} // namespace tarvelo
