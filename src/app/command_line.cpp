/*
 * Turns the program's arguments into either a start request or an immediate end with text to
 * print. readCommandLine parses them with QCommandLineParser and decides in a fixed order. A parse
 * failure or more than one map gives exit code 2 and a message on standard error. --help and
 * --version put their text on standard output with code 0, leaving start empty. Otherwise start
 * carries the mode and the map's absolute path.
 */
#include "app/command_line.h"

#include "windows/help_page.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace tarvelo {

namespace {

// Exit status for a command line that does not fit: a parser error or more than one map.
constexpr int kExitUsage = 2;

// The help page path in the last line comes from helpPagePath for executableDir.
QString helpText(const QString& executableDir)
{
    return QStringLiteral(
               "使い方: tarvelo [オプション] [地図の画像]\n"
               "地形図のスキャン画像で、傾斜角度・面積・標高差を測ります。\n"
               "地図の画像を指定すると、起動してすぐ「画像(BMP)を開く」と同じように開きます。\n"
               "\n"
               "オプション:\n"
               "  --all-commands  画像(BMP)を保存・メモ(TXT)を保存・標高差（半自動）・パラメータ変更も\n"
               "                  使えるようにして起動します\n"
               "  --workbench     作業台として起動します: すべてのコマンドに加えて、地図全体の表示と\n"
               "                  拡大・縮小・スクロール、地図全体の下処理、元に戻す・やり直し、\n"
               "                  縮尺の較正、標高差の新しい推定を使えます\n"
               "  -h, --help      この説明を表示します\n"
               "  -v, --version   バージョンを表示します\n"
               "\n"
               "ヘルプページ: %1\n")
        .arg(helpPagePath(executableDir));
}

} // namespace

CommandLineOutcome readCommandLine(const QStringList& arguments, const QString& executableDir)
{
    QCommandLineParser parser;
    const QCommandLineOption allCommands(QStringLiteral("all-commands"));
    const QCommandLineOption workbench(QStringLiteral("workbench"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({allCommands, workbench, help, version});

    CommandLineOutcome outcome;
    const bool parsed = parser.parse(arguments);
    // A parse error is checked before the map count, so when both occur only the parser's own text
    // is reported.
    if (!parsed || parser.positionalArguments().size() > 1) {
        const QString reason = !parsed
            ? parser.errorText()
            : QStringLiteral("地図は一つだけ指定できます: %1").arg(parser.positionalArguments().join(QLatin1Char(' ')));
        outcome.exitCode = kExitUsage;
        outcome.standardError = QStringLiteral("tarvelo: %1\n詳しくは tarvelo --help\n").arg(reason);
        return outcome;
    }
    // --help is checked before --version, and either ends the run even when a map is also named,
    // because outcome.start stays empty.
    if (parser.isSet(help)) {
        outcome.standardOutput = helpText(executableDir);
        return outcome;
    }
    if (parser.isSet(version)) {
        outcome.standardOutput = QStringLiteral("tarvelo %1\n").arg(QStringLiteral(TARVELO_VERSION));
        return outcome;
    }
    // value(0) yields an empty string when no map was named.
    const QString map = parser.positionalArguments().value(0);
    // The workbench offers every command already.
    const StartMode mode = parser.isSet(workbench)     ? StartMode::Workbench
                         : parser.isSet(allCommands) ? StartMode::AllCommands
                                                     : StartMode::Plain;
    // An empty path stays empty so that main() opens no map; any other path is made absolute
    // against the current folder.
    outcome.start = StartOptions{mode, map.isEmpty() ? map : QFileInfo(map).absoluteFilePath()};
    return outcome;
}

} // namespace tarvelo
