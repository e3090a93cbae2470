/*
 * Shows a command's message, passed through displayedMessage, in the UI seams' error box.
 */
#include "windows/command.h"

namespace tarvelo {

void showCommandError(QWidget* parent, const std::string& message)
{
    uiSeams().showError(parent, QString::fromStdString(displayedMessage(message)));
}

} // namespace tarvelo
