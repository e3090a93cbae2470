#include "settings/settings_file.h"

#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/file_input.h"
#include "platform/file_output.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "settings/profile_scan.h"
#include "settings/profile_text.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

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

static_assert(kSettingKeys.size() == kScannedKeys);

// A file up to this size is read whole and edited as a whole; a larger one is read
// a buffer at a time, for the keys alone, and only its [Options] section (or its
// last line) is edited, the rest copied through.
constexpr std::uint64_t kWholeFileBytes = std::uint64_t{1} << 20;

std::array<std::string_view, kScannedKeys> keyNames()
{
    std::array<std::string_view, kScannedKeys> names;
    for (std::size_t k = 0; k < kSettingKeys.size(); ++k)
        names[k] = kSettingKeys[k].name;
    return names;
}

std::string bytesAt(const FileInput& file, ByteRange range)
{
    std::string text(static_cast<std::size_t>(range.end - range.begin), '\0');
    if (file.readAt(range.begin, std::as_writable_bytes(std::span(text))) != text.size())
        throw FileError(EIO, "", "read");
    return text;
}

// The file's text, or nothing when it is missing, no regular file (a FIFO would
// wait for a writer), or unreadable.
std::optional<std::string> readFileText(const FileInput& file)
{
    try {
        return bytesAt(file, {0, file.size()});
    } catch (const FileError&) {
        return std::nullopt;
    }
}

// The value texts of the keys, as the file holds them (none where it has none).
std::array<std::optional<std::string>, kScannedKeys> valuesIn(const FileInput& file)
{
    if (file.size() > kWholeFileBytes)
        return scanProfile(file, kSection, keyNames()).values;
    const ProfileText profile(readFileText(file).value_or(std::string()));
    std::array<std::optional<std::string>, kScannedKeys> values;
    for (std::size_t k = 0; k < kSettingKeys.size(); ++k)
        values[k] = profile.value(kSection, kSettingKeys[k].name);
    return values;
}

bool converts(const std::string& text)
{
    try {
        parseFloat(text);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// A value the file holds that is no number was reported at start and the default
// used for the run; unless the run changed the setting, the line stays as the
// user wrote it rather than being overwritten with the default.
bool keepsItsLine(const std::optional<std::string>& held, const SettingKey& key, const MeasurementSettings& settings)
{
    return held && !converts(*held) && settings.*key.field == parseFloat(key.defaultText);
}

void setValues(ProfileText& profile, const MeasurementSettings& settings,
               const std::array<std::optional<std::string>, kScannedKeys>& held)
{
    for (std::size_t k = 0; k < kSettingKeys.size(); ++k)
        if (!keepsItsLine(held[k], kSettingKeys[k], settings))
            profile.setValue(kSection, kSettingKeys[k].name, formatGeneral(settings.*kSettingKeys[k].field));
}

void writeText(FileOutput& output, std::string_view text)
{
    output.write(std::as_bytes(std::span(text)));
}

void copyBytes(const FileInput& file, ByteRange range, FileOutput& output)
{
    constexpr std::size_t kCopyBytes = std::size_t{1} << 20;
    std::vector<std::byte> buffer(kCopyBytes);
    for (std::uint64_t at = range.begin; at < range.end;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBytes, range.end - at));
        if (file.readAt(at, std::span(buffer.data(), count)) != count)
            throw FileError(EIO, output.path(), "read");
        output.write(std::span(buffer.data(), count));
        at += count;
    }
}

// The new text of a large file: its [Options] section edited where it has one
// (small enough to hold), else its last line edited, so that the section is added
// after it; every other byte copied as it is.
void writeLargeFile(const FileInput& old, const MeasurementSettings& settings, FileOutput& output)
{
    const ProfileScan scan = scanProfile(old, kSection, keyNames());
    ByteRange edited{scan.lastLineStart, old.size()};
    if (scan.section && scan.section->end - scan.section->begin <= kWholeFileBytes)
        edited = *scan.section;
    else if (scan.section)
        edited = {0, old.size()}; // a section that large is held whole
    ProfileText part(bytesAt(old, edited), scan.newline);
    setValues(part, settings, scan.values);
    copyBytes(old, {0, edited.begin}, output);
    writeText(output, part.text());
    copyBytes(old, {edited.end, old.size()}, output);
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
    std::array<std::optional<std::string>, kScannedKeys> values;
    try {
        const FileInput file(path);
        values = valuesIn(file);
    } catch (const FileError&) {
        // A missing or unreadable file is read as empty.
    }
    std::vector<std::string> failures;
    for (std::size_t k = 0; k < kSettingKeys.size(); ++k) {
        const SettingKey& key = kSettingKeys[k];
        const std::string text = values[k].value_or(std::string(key.defaultText));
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
    std::optional<FileInput> old;
    if (QFileInfo::exists(toQString(path))) {
        try {
            old.emplace(path);
        } catch (const FileError&) {
            failToWrite();
        }
    }
    if (!QDir().mkpath(QFileInfo(toQString(path)).absolutePath()))
        failToWrite();
    // The new text goes to a file beside the old one that replaces it in one
    // rename once synced; on any failure the old file stays whole.
    try {
        FileOutput file(path, SpecialTarget::Refuse);
        if (old && old->size() > kWholeFileBytes) {
            writeLargeFile(*old, settings, file);
        } else {
            const std::optional<std::string> oldText = old ? readFileText(*old) : std::string();
            if (!oldText)
                failToWrite();
            ProfileText profile(*oldText);
            std::array<std::optional<std::string>, kScannedKeys> held;
            for (std::size_t k = 0; k < kSettingKeys.size(); ++k)
                held[k] = profile.value(kSection, kSettingKeys[k].name);
            setValues(profile, settings, held);
            writeText(file, profile.text());
        }
        file.commit();
    } catch (const FileError&) {
        failToWrite();
    }
}

} // namespace tarvelo
