#include "app/command_line.h"

#include "windows/help_page.h"

#include <QCommandLineParser>

namespace tarvelo {

namespace {

constexpr int kExitUsage = 2;

QString helpText(const QString& executableDir)
{
    return QStringLiteral(
               "使い方: tarvelo [オプション]\n"
               "地形図のスキャン画像で、傾斜角度・面積・標高差を測ります。\n"
               "\n"
               "オプション:\n"
               "  --all-commands  画像(BMP)を保存・メモ(TXT)を保存・標高差（半自動）・パラメータ変更も\n"
               "                  使えるようにして起動します\n"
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
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({allCommands, help, version});

    CommandLineOutcome outcome;
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QString reason = parser.positionalArguments().isEmpty()
            ? parser.errorText()
            : QStringLiteral("余分な引数: %1").arg(parser.positionalArguments().join(QLatin1Char(' ')));
        outcome.exitCode = kExitUsage;
        outcome.standardError = QStringLiteral("tarvelo: %1\n詳しくは tarvelo --help\n").arg(reason);
        return outcome;
    }
    if (parser.isSet(help)) {
        outcome.standardOutput = helpText(executableDir);
        return outcome;
    }
    if (parser.isSet(version)) {
        outcome.standardOutput = QStringLiteral("tarvelo %1\n").arg(QStringLiteral(TARVELO_VERSION));
        return outcome;
    }
    outcome.start = StartOptions{parser.isSet(allCommands)};
    return outcome;
}

} // namespace tarvelo
