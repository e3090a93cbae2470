/*
 * Streams a settings file through a 64 KiB window and reports, for one section, the first value of
 * each requested key, plus the layout needed to edit the file without loading all of it.
 * LineStream refills its buffer at whatever offset is asked for and splits lines on CR LF, CR or
 * LF, cutting bodies at kLongestKeptLine. scanProfile walks those lines, tracks whether it is
 * inside the first matching section, and fills only values that are still empty. A UTF-8 byte
 * order mark at the very start is skipped before the first line.
 */
#include "settings/profile_scan.h"

#include "settings/profile_line.h"

#include <algorithm>
#include <vector>

namespace tarvelo {

namespace {

constexpr std::size_t kBufferBytes = std::size_t{1} << 16;
constexpr std::string_view kCutMark = "…";

// The file's lines one after another: where each starts, its body (cut at
// kLongestKeptLine) and its line end.
class LineStream {
public:
    explicit LineStream(const FileInput& file) : file_(file), buffer_(kBufferBytes)
    {
        fill(0);
        const std::string_view head(buffer_.data(), held_);
        // Only a mark at byte 0 is skipped, so the first line then starts at 3.
        if (head.starts_with(profile::kUtf8ByteOrderMark))
            position_ = profile::kUtf8ByteOrderMark.size();
    }

    struct Line {
        std::uint64_t start = 0;
        std::string body;
        bool cut = false;
        std::string end;
    };

    bool next(Line& line)
    {
        // The position is compared with the file's size as reported on each call.
        if (position_ >= file_.size())
            return false;
        // The line's text reuses the storage of the one before.
        line.start = position_;
        line.body.clear();
        line.cut = false;
        line.end.clear();
        for (;;) {
            const std::string_view held = heldFrom(position_);
            if (held.empty()) // the file ended, or shrank, without a line end
                return true;
            // The line stops at the first CR or LF that is held. When none is held, the whole held
            // piece is kept and the loop refills from the next byte.
            const std::size_t stop = std::min(held.find_first_of("\r\n"), held.size());
            keep(line, held.substr(0, stop));
            position_ += stop;
            if (stop < held.size())
                break;
        }
        // The loop broke on a CR or LF at position_ that is still held, so front() has a byte.
        const bool carriageReturn = heldFrom(position_).front() == '\r';
        ++position_;
        line.end = carriageReturn ? "\r" : "\n";
        if (carriageReturn) {
            // The LF of a CR LF may lie past the buffer, and heldFrom refills there. An empty view
            // means the file ends after the CR, which then stays a lone CR.
            const std::string_view after = heldFrom(position_);
            if (!after.empty() && after.front() == '\n') {
                ++position_;
                line.end = "\r\n";
            }
        }
        return true;
    }

private:
    void fill(std::uint64_t from)
    {
        start_ = from;
        held_ = file_.readAt(from, std::as_writable_bytes(std::span(buffer_)));
    }

    // The buffered bytes from `at` on, refilled there when none are held.
    std::string_view heldFrom(std::uint64_t at)
    {
        if (at < start_ || at >= start_ + held_)
            fill(at);
        // held_ can be below the buffer size near the end of the file, or 0 when nothing could be
        // read, which gives an empty view.
        return std::string_view(buffer_.data() + (at - start_), held_ - (at - start_));
    }

    static void keep(Line& line, std::string_view piece)
    {
        // The room left before the limit. Once the body is full, room is 0 and later pieces only
        // set `cut`. Example: with 65,530 bytes kept, a 10-byte piece appends 6 and marks the line
        // cut.
        const std::size_t room = kLongestKeptLine - std::min(kLongestKeptLine, line.body.size());
        line.body.append(piece.substr(0, room));
        line.cut = line.cut || piece.size() > room;
    }

    const FileInput& file_;
    std::vector<char> buffer_;
    std::uint64_t start_ = 0;
    std::size_t held_ = 0;
    std::uint64_t position_ = 0;
};

} // namespace

ProfileScan scanProfile(const FileInput& file, std::string_view section,
                        const std::array<std::string_view, kScannedKeys>& keys)
{
    ProfileScan scan;
    LineStream lines(file);
    LineStream::Line line;
    bool first = true;
    bool inSection = false;
    while (lines.next(line)) {
        // The first line's own ending becomes the newline for added lines; when that first line
        // has none, the default LF stays.
        if (first && !line.end.empty())
            scan.newline = line.end;
        first = false;
        // Updated for every line, so after the loop it holds the start of the last one.
        scan.lastLineStart = line.start;
        const std::optional<std::string_view> name = profile::sectionNameOf(line.body);
        if (name) {
            // Only the first section of the name counts.
            if (inSection)
                scan.section->end = line.start;
            // A later header with the same name is not entered, because scan.section is already
            // set.
            inSection = !scan.section && profile::equalsIgnoringCase(*name, section);
            if (inSection)
                scan.section = ByteRange{line.start, file.size()};
            continue;
        }
        if (!inSection)
            continue;
        const std::optional<std::string_view> key = profile::keyNameOf(line.body);
        // A line with no key matches nothing. Only the first line in the section that gives a key
        // sets its value, and a key listed twice in `keys` fills both slots from the same line.
        for (std::size_t k = 0; k < keys.size() && key; ++k) {
            if (scan.values[k] || !profile::equalsIgnoringCase(*key, keys[k]))
                continue;
            scan.values[k] = std::string(profile::valueOf(line.body));
            // `cut` applies to the whole line, so the mark is added whenever any part past the
            // kept body was dropped.
            if (line.cut)
                *scan.values[k] += kCutMark;
        }
    }
    return scan;
}

} // namespace tarvelo
