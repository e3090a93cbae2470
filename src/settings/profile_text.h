#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// The lines of an INI file, read and edited one key at a time, with every byte
// the edits do not touch kept as it was: other sections and keys, comments, blank
// lines, a UTF-8 byte order mark and each line's own end. LF, CR LF and a lone CR
// all end a line; an added line takes the end of the file's first line (LF in a
// file without one).
//
// Section and key names match case-insensitively (ASCII). A value is the text
// after the key's '=', with surrounding blanks (spaces, tabs) trimmed and then one
// pair of matching surrounding quotes (" or ') removed. Where a section or key
// occurs twice, the first one counts.
class ProfileText {
public:
    explicit ProfileText(std::string_view text);
    // A part of a larger file, whose added lines take that file's `newline`.
    ProfileText(std::string_view text, std::string_view newline);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Replaces the key's value in place (keeping the file's spelling of the key),
    // or adds the key after the section's last line with text, or adds the section
    // at the end of the file.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    std::string text() const;

private:
    struct Line {
        std::string body;
        std::string end; // "\n", "\r\n", "\r", or "" for a last line without one
    };

    std::optional<std::size_t> sectionLine(std::string_view section) const;
    std::optional<std::size_t> keyLine(std::string_view section, std::string_view key) const;
    void appendSection(std::string_view section);
    void insertLine(std::size_t index, std::string body);

    std::string byteOrderMark_;
    std::vector<Line> lines_;
    std::string newline_ = "\n";
};

} // namespace tarvelo
