#include "settings/settings_file.h"

#include "platform/error.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "settings/profile_text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>

#include <array>
#include <optional>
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

// Only a regular file is opened: opening a FIFO would wait for a writer.
bool isMissingOrRegular(const QString& path)
{
    const QFileInfo info(path);
    return !info.exists() || info.isFile();
}

// The file's text, or nothing when it is missing, no regular file, or unreadable.
std::optional<std::string> readFileText(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes.toStdString();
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
    const ProfileText profile(readFileText(toQString(path)).value_or(std::string()));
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
    const QString target = toQString(path);
    if (!isMissingOrRegular(target))
        failToWrite();

    // A file that exists but cannot be read would otherwise be replaced by the
    // three keys alone, losing the rest of its lines.
    std::optional<std::string> oldText;
    if (QFileInfo::exists(target)) {
        oldText = readFileText(target);
        if (!oldText)
            failToWrite();
    }

    ProfileText profile(oldText.value_or(std::string()));
    for (const SettingKey& key : kSettingKeys)
        profile.setValue(kSection, key.name, formatGeneral(settings.*key.field));

    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        failToWrite();
    // QSaveFile writes a new file beside the old one and renames it over the old
    // one on commit; on any failure the new file is discarded. Unbuffered, because
    // a short write (a full disk) is lost when QSaveFile flushes its own buffer, and
    // the truncated file would then be committed.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failToWrite();
    const std::string text = profile.text();
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        failToWrite();
    if (!file.commit())
        failToWrite();
}

} // namespace tarvelo
