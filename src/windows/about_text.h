#pragma once

#include <QString>

class QWidget;

namespace tarvelo {

// The about box's nine lines, each ended from the next by a lone carriage return
// (no line feed); ideographic spaces indent the title, the version and the addresses.
QString aboutText();

// Shows the about text in a modal box captioned "Tarvelo" with one OK button.
void showAbout(QWidget* parent);

} // namespace tarvelo
