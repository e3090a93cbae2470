/*
 * Builds the font every window uses: 12 pixels, sans-serif, with the preferred Japanese families
 * as its family list. The first of those families that is installed becomes the font's family.
 */
#include "windows/window_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace tarvelo {

namespace {
constexpr int kFontPixelSize = 12;
}

QFont windowFont()
{
    const QStringList wanted = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")};
    const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
    QFont font;
    font.setFamilies(wanted);
    for (const QString& family : wanted) {
        if (families.contains(family)) {
            font.setFamily(family);
            break;
        }
    }
    // When none of the four is installed, this hint leaves Qt to choose a sans-serif face.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kFontPixelSize);
    return font;
}

} // namespace tarvelo
