/*
 * Resolves a name typed into a file dialog to a path. When the name has no extension it adds the
 * suffix, and it takes the spelling of an existing file in the same folder whose suffix differs
 * only in case.
 */
#include "windows/typed_file_name.h"

#include <QDir>
#include <QFileInfo>

namespace tarvelo {

QString withDefaultExtension(const QString& typed, const QString& suffix)
{
    const QFileInfo info(typed);
    // Any dot counts as an extension, so "map.v2" is taken as typed. An empty file name, as after
    // a trailing slash, and an existing folder are also returned untouched.
    if (info.fileName().isEmpty() || info.fileName().contains(QLatin1Char('.')) || info.isDir())
        return typed;
    const QString wanted = info.fileName() + QLatin1Char('.') + suffix;
    const QString exact = info.dir().filePath(wanted);
    if (QFileInfo::exists(exact))
        return exact;
    // Sorted, so that of several spellings the same one is always taken.
    const QStringList spellings =
        info.dir().entryList({wanted}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // The pattern may hold wildcard characters from the typed name, so only an entry equal to the
    // wanted name apart from case is taken.
    for (const QString& spelling : spellings) {
        if (spelling.compare(wanted, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(spelling);
    }
    return exact;
}

} // namespace tarvelo
