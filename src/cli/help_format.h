#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace tarvelo::cli {

// The columns a UTF-8 text takes in a terminal. The help's own text holds ASCII,
// two-byte signs that take one column (°, ×) and Japanese, whose characters, all of
// three bytes or more, take two.
std::size_t displayWidth(std::string_view text);

// The names the help gives the kinds of argument.
inline constexpr char kFileType[] = "ファイル";
inline constexpr char kNumberType[] = "数値";
inline constexpr char kIntegerType[] = "整数";
inline constexpr char kPointType[] = "X,Y";
inline constexpr char kEstimatorType[] = "count|lines|net";
inline constexpr char kEstimatorHelp[] = "推定のしかた: count は標高差（半自動）（既定）、\n"
                                         "lines は登りと下りの合計、net は両端の差";

// Makes the tool's help speak Japanese as the rest of the interface does: its
// headings, the help and version flags, and a layout that aligns the descriptions by
// the columns a terminal shows rather than by bytes. Call it before adding the
// commands, which take the help flag, the formatter and the group from the tool.
void useJapaneseHelp(CLI::App& tool, const std::string& version);

} // namespace tarvelo::cli
