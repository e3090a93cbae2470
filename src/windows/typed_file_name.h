#pragma once

#include <QString>

namespace tarvelo {

// The file a name typed into a file dialog means. A name without an extension gets
// `suffix`: where a file of that name exists with the suffix in any case
// (map1.bmp, map1.BMP, map1.Bmp), that file, as on systems whose names ignore case;
// otherwise the name with the suffix as given. Other names, and the name of a
// folder, are taken as typed.
QString withDefaultExtension(const QString& typed, const QString& suffix);

} // namespace tarvelo
