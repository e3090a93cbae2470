/*
 * Builds the about box's text from fixed lines, indenting some of them with ideographic spaces,
 * and shows it through the UI seams in an information box.
 */
#include "windows/about_text.h"

#include "windows/ui_seams.h"

#include <QStringList>

namespace tarvelo {

namespace {

constexpr char16_t kIdeographicSpace = u'\u3000';
constexpr int kTitleIndent = 2;
constexpr int kVersionIndent = 13;
constexpr int kAddressIndent = 2;

// Prefixes the given count of full-width spaces; with 2, the text starts two ideographic spaces
// in.
QString indented(int ideographicSpaces, const QString& text)
{
    return QString(ideographicSpaces, QChar(kIdeographicSpace)) + text;
}

} // namespace

QString aboutText()
{
    const QStringList lines{
        indented(kTitleIndent, QStringLiteral("Tarvelo")),
        QString(),
        indented(kVersionIndent, QStringLiteral("Version 1.0")),
        QString(),
        QStringLiteral("Copyright (C) 2026 Tarvelo プロジェクト"),
        QString(),
        QStringLiteral("  制作・保守：Tarvelo の開発者一同"),
        indented(kAddressIndent, QStringLiteral("https://tarvelo.example.org/")),
        indented(kAddressIndent, QStringLiteral("tarvelo@example.org")),
    };
    // Lone CRs join the lines, so there is none after the last line.
    return lines.join(QLatin1Char('\r'));
}

void showAbout(QWidget* parent)
{
    uiSeams().showInformation(parent, QStringLiteral("Tarvelo"), aboutText());
}

} // namespace tarvelo
