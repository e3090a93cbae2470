/*
 * Builds the real message boxes, file dialogs, browser launch, beep, screen query and busy cursor
 * behind UiSeams. uiSeams builds one shared instance from realSeams on its first call and returns
 * that same object on every later call. A test that assigns one of its members therefore changes
 * it for every caller from then on.
 */
#include "windows/ui_seams.h"

#include "windows/calibration_dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace tarvelo {

namespace {

// Runs a modal file dialog for opening or saving. It returns the first selected path, or an empty
// string when the user cancels or nothing was selected.
QString askFileName(QWidget* parent, const QString& filter, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // Filters come as "caption (patterns)"; the caption alone is what the user sees.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(filter);
    // Saves ask nothing about an existing file, since overwrite confirmation is switched off.
    if (mode == QFileDialog::AcceptSave)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    else
        dialog.setFileMode(QFileDialog::AnyFile); // a typed name of a missing file is taken; the load reports it
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

UiSeams realSeams()
{
    UiSeams seams;
    seams.showError = [](QWidget* parent, const QString& message) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Tarvelo"), message, QMessageBox::Ok, parent);
        box.exec();
    };
    seams.showInformation = [](QWidget* parent, const QString& caption, const QString& text) {
        QString shown = text;
        // Each carriage return becomes a line feed, so text with bare CR line ends breaks into
        // lines; a CR LF pair becomes two line feeds, an empty line between.
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox box(QMessageBox::NoIcon, caption, shown, QMessageBox::Ok, parent);
        box.exec();
    };
    seams.openFileName = [](QWidget* parent, const QString& filter) {
        return askFileName(parent, filter, QFileDialog::AcceptOpen);
    };
    seams.saveFileName = [](QWidget* parent, const QString& filter) {
        return askFileName(parent, filter, QFileDialog::AcceptSave);
    };
    seams.launchUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    seams.beep = [] { QApplication::beep(); };
    seams.askCalibratedDpi = [](QWidget* parent, double pixels, double scale) -> std::optional<double> {
        CalibrationDialog dialog(pixels, scale, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.proposedDpi();
    };
    seams.screenColourDepth = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // With no primary screen, 32 bits is reported, so the caller never takes the display for a
        // palette one.
        return screen ? screen->depth() : 32;
    };
    // QApplication stacks override cursors, so every showHourglass needs its own restoreCursor
    // before the normal cursor returns.
    seams.showHourglass = [] { QApplication::setOverrideCursor(Qt::WaitCursor); };
    seams.restoreCursor = [] { QApplication::restoreOverrideCursor(); };
    return seams;
}

} // namespace

UiSeams& uiSeams()
{
    // Built once, on the first call, and handed out by reference, which is what lets a test
    // replace a member for every later caller.
    static UiSeams seams = realSeams();
    return seams;
}

} // namespace tarvelo
