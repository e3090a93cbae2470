/*
 * Records, for the area box and the slope box, the inputs each shown result was worked out from. A
 * box is dimmed, with a tooltip naming what changed, once the current inputs differ. areaShown and
 * slopeShown store a snapshot and clear that box's mark. refresh compares the current inputs with
 * each stored snapshot in turn. A box with no snapshot yet is never marked.
 */
#include "windows/result_freshness.h"

#include <QLineEdit>
#include <QPalette>
#include <QStringList>

namespace tarvelo {

namespace {

// Why a result no longer holds, in the order the user made its inputs.
QStringList changesSince(const ResultInputs& from, const ResultInputs& now, bool slope)
{
    QStringList changes;
    // The slope depends on the polyline and the elevation text, the area only on the area
    // revision, and both on dpi and scale. The contour interval itv is not compared.
    if (slope && !(from.polyline == now.polyline))
        changes << QStringLiteral("折れ線");
    if (!slope && from.areaRevision != now.areaRevision)
        changes << QStringLiteral("範囲");
    if (slope && from.elevation != now.elevation)
        changes << QStringLiteral("標高差");
    const bool groundScale = from.settings.dpi != now.settings.dpi || from.settings.scale != now.settings.scale;
    if (groundScale)
        changes << QStringLiteral("設定");
    return changes;
}

bool mark(QLineEdit* box, const QStringList& changes)
{
    const bool stale = !changes.isEmpty();
    // Starting from the parent's palette lets a box that is no longer stale return to normal
    // colours. A stale box takes the disabled text colour instead.
    QPalette palette = box->parentWidget() ? box->parentWidget()->palette() : QPalette();
    QString why;
    if (stale) {
        palette.setColor(QPalette::Text, palette.color(QPalette::Disabled, QPalette::Text));
        why = QStringLiteral("この値の後に%1が変わりました。再計算すると新しい値になります。")
                  .arg(changes.join(QStringLiteral("・")));
    }
    box->setPalette(palette);
    box->setToolTip(why);
    box->setAccessibleDescription(why);
    return stale;
}

} // namespace

void ResultFreshness::areaShown(const ResultInputs& from)
{
    areaFrom_ = from;
    // Comparing against the snapshot just stored finds no changes, so this box clears. The other
    // box is judged against the same inputs.
    refresh(from);
}

void ResultFreshness::slopeShown(const ResultInputs& from)
{
    slopeFrom_ = from;
    refresh(from);
}

void ResultFreshness::refresh(const ResultInputs& now)
{
    areaStale_ = mark(areaBox_, areaFrom_ ? changesSince(*areaFrom_, now, false) : QStringList());
    slopeStale_ = mark(slopeBox_, slopeFrom_ ? changesSince(*slopeFrom_, now, true) : QStringList());
}

} // namespace tarvelo
