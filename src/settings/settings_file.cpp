#include "settings/settings_file.h"

#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/file_input.h"
#include "platform/file_output.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "settings/profile_text.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tarvelo {
namespace {

constexpr std::string_view kFileName = "tarvelo.ini";
constexpr std::string_view kSection = "Options";

struct SettingKey {
    std::string_view name;
    std::string_view defaultText;
    double MeasurementSettings::*field;
};

// In the order in which they are read and written.
constexpr std::array<SettingKey, 3> kSettingKeys{{
    {"dpi", "120", &MeasurementSettings::dpi},
    {"scale", "25000", &MeasurementSettings::scale},
    {"itv", "10", &MeasurementSettings::itv},
}};

[[noreturn]] void failToWrite()
{
    throw Error(messages::cannotWrite(kFileName));
}

QString toQString(const std::string& path)
{
    return QString::fromStdString(path);
}

// The file's text, or nothing when it is missing, no regular file (a FIFO would
// wait for a writer), or unreadable.
std::optional<std::string> readFileText(const std::string& path)
{
    try {
        const FileInput file(path);
        std::string text(file.size(), '\0');
        if (file.readAt(0, std::as_writable_bytes(std::span(text))) != text.size())
            return std::nullopt;
        return text;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

} // namespace

std::string settingsFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QString::fromUtf8(kFileName.data(), static_cast<qsizetype>(kFileName.size())))
        .toStdString();
}

std::vector<std::string> readSettings(MeasurementSettings& settings, const std::string& path)
{
    const ProfileText profile(readFileText(path).value_or(std::string()));
    std::vector<std::string> failures;
    for (const SettingKey& key : kSettingKeys) {
        const std::string text = profile.value(kSection, key.name).value_or(std::string(key.defaultText));
        try {
            settings.*key.field = parseFloat(text);
        } catch (const Error& e) {
            settings.*key.field = parseFloat(key.defaultText);
            failures.emplace_back(e.what());
        }
    }
    return failures;
}

void writeSettings(const MeasurementSettings& settings, const std::string& path)
{
    // A file that exists but cannot be read would otherwise be replaced by the
    // three keys alone, losing the rest of its lines. A path that is no regular
    // file is refused here, or below when it is made meanwhile.
    std::optional<std::string> oldText;
    if (QFileInfo::exists(toQString(path))) {
        oldText = readFileText(path);
        if (!oldText)
            failToWrite();
    }

    ProfileText profile(oldText.value_or(std::string()));
    for (const SettingKey& key : kSettingKeys)
        profile.setValue(kSection, key.name, formatGeneral(settings.*key.field));

    if (!QDir().mkpath(QFileInfo(toQString(path)).absolutePath()))
        failToWrite();
    // The new text goes to a file beside the old one that replaces it in one
    // rename once synced; on any failure the old file stays whole.
    try {
        FileOutput file(path, SpecialTarget::Refuse);
        const std::string text = profile.text();
        file.write(std::as_bytes(std::span(text)));
        file.commit();
    } catch (const FileError&) {
        failToWrite();
    }
}

} // namespace tarvelo
