#pragma once

#include <QFont>

namespace tarvelo {

// The font all windows use: "ＭＳ Ｐゴシック" at 12 pixels where it exists, else
// IPA P Gothic (made to match its metrics), else any Japanese sans-serif.
QFont windowFont();

} // namespace tarvelo
