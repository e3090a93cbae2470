#include "app/settings_file.h"

#include "platform/error.h"
#include "platform/messages.h"
#include "platform/number_text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {
namespace {

constexpr std::string_view kFileName = "tarvelo.ini";
constexpr std::string_view kSection = "Options";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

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

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

std::string_view withoutSurroundingQuotes(std::string_view text)
{
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

// One line of the file: its text and its line end ("\n", "\r\n", or "" for a last
// line without one), so that the untouched lines are written back byte for byte.
struct ProfileLine {
    std::string body;
    std::string end;
};

std::optional<std::string_view> sectionNameOf(const ProfileLine& line)
{
    const std::string_view text = trimBlanks(line.body);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trimBlanks(text.substr(1, close - 1));
}

std::optional<std::string_view> keyNameOf(const ProfileLine& line)
{
    if (sectionNameOf(line))
        return std::nullopt;
    const std::string_view text = line.body;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = trimBlanks(text.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    return key;
}

std::string_view valueOf(const ProfileLine& line)
{
    const std::string_view text = line.body;
    return withoutSurroundingQuotes(trimBlanks(text.substr(text.find('=') + 1)));
}

// The lines of an INI file, edited one key at a time.
class ProfileText {
public:
    explicit ProfileText(std::string_view text)
    {
        if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
            byteOrderMark_ = kUtf8ByteOrderMark;
            text.remove_prefix(kUtf8ByteOrderMark.size());
        }
        while (!text.empty()) {
            const std::size_t newline = text.find('\n');
            std::string_view body = text.substr(0, newline);
            std::string end = newline == std::string_view::npos ? "" : "\n";
            if (!body.empty() && body.back() == '\r') {
                body.remove_suffix(1);
                end.insert(0, "\r");
            }
            text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
            lines_.push_back({std::string(body), end});
        }
        // New lines follow the file's own convention.
        if (!lines_.empty() && lines_.front().end == "\r\n")
            newline_ = "\r\n";
    }

    std::optional<std::string> value(std::string_view section, std::string_view key) const
    {
        const std::optional<std::size_t> line = keyLine(section, key);
        if (!line)
            return std::nullopt;
        return std::string(valueOf(lines_[*line]));
    }

    void setValue(std::string_view section, std::string_view key, std::string_view value)
    {
        const std::optional<std::size_t> header = sectionLine(section);
        if (!header) {
            appendSection(section);
            appendLine(std::string(key) + "=" + std::string(value));
            return;
        }
        if (const std::optional<std::size_t> line = keyLine(section, key)) {
            // The file's own spelling of the key stays.
            ProfileLine& found = lines_[*line];
            found.body = std::string(*keyNameOf(found)) + "=" + std::string(value);
            return;
        }
        // A new key goes after the section's last line with text, so the blank
        // lines that separate it from the next section stay where they are.
        std::size_t last = *header;
        for (std::size_t i = *header + 1; i < lines_.size() && !sectionNameOf(lines_[i]); ++i) {
            if (!trimBlanks(lines_[i].body).empty())
                last = i;
        }
        insertLine(last + 1, std::string(key) + "=" + std::string(value));
    }

    std::string text() const
    {
        std::string result = byteOrderMark_;
        for (const ProfileLine& line : lines_)
            result += line.body + line.end;
        return result;
    }

private:
    std::optional<std::size_t> sectionLine(std::string_view section) const
    {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::optional<std::string_view> name = sectionNameOf(lines_[i]);
            if (name && equalsIgnoringCase(*name, section))
                return i;
        }
        return std::nullopt;
    }

    std::optional<std::size_t> keyLine(std::string_view section, std::string_view key) const
    {
        const std::optional<std::size_t> header = sectionLine(section);
        if (!header)
            return std::nullopt;
        for (std::size_t i = *header + 1; i < lines_.size() && !sectionNameOf(lines_[i]); ++i) {
            const std::optional<std::string_view> name = keyNameOf(lines_[i]);
            if (name && equalsIgnoringCase(*name, key))
                return i;
        }
        return std::nullopt;
    }

    void appendSection(std::string_view section)
    {
        if (!lines_.empty() && !trimBlanks(lines_.back().body).empty())
            appendLine("");
        appendLine("[" + std::string(section) + "]");
    }

    void appendLine(std::string body) { insertLine(lines_.size(), std::move(body)); }

    void insertLine(std::size_t index, std::string body)
    {
        if (index > 0 && lines_[index - 1].end.empty())
            lines_[index - 1].end = newline_;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), ProfileLine{std::move(body), newline_});
    }

    std::string byteOrderMark_;
    std::vector<ProfileLine> lines_;
    std::string newline_ = "\n";
};

[[noreturn]] void failToWrite()
{
    throw Error(messages::cannotWrite(kFileName));
}

QString toQString(const std::string& path)
{
    return QString::fromStdString(path);
}

// The file's text, or nothing when it is missing or cannot be read.
std::optional<std::string> readFileText(const QString& path)
{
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

void readSettings(MeasurementSettings& settings, const std::string& path)
{
    const ProfileText profile(readFileText(toQString(path)).value_or(std::string()));
    for (const SettingKey& key : kSettingKeys) {
        const std::string text = profile.value(kSection, key.name).value_or(std::string(key.defaultText));
        settings.*key.field = parseFloat(text);
    }
}

void writeSettings(const MeasurementSettings& settings, const std::string& path)
{
    const QString target = toQString(path);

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
