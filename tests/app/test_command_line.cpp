// The program's command line: a plain start, the workbench on request, and the
// answers that end the run before any window (or display) is needed.

#include "app/command_line.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

using namespace tarvelo;

// Registering StartMode lets QTest::addColumn and QFETCH carry it in the data table.
Q_DECLARE_METATYPE(tarvelo::StartMode)

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    // Each row is a full argument list, program name first, with the mode and map path expected;
    // the path is empty when none is named. A map may come before an option, and with both options
    // the mode is Workbench.
    void startOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<StartMode>("mode");
        QTest::addColumn<QString>("mapPath");
        QTest::newRow("plain") << QStringList{"tarvelo"} << StartMode::Plain << QString();
        QTest::newRow("all commands") << QStringList{"tarvelo", "--all-commands"} << StartMode::AllCommands
                                      << QString();
        QTest::newRow("a map to open") << QStringList{"tarvelo", "/maps/hill.bmp", "--all-commands"}
                                       << StartMode::AllCommands << QStringLiteral("/maps/hill.bmp");
        QTest::newRow("workbench") << QStringList{"tarvelo", "--workbench"} << StartMode::Workbench << QString();
        QTest::newRow("workbench with a map") << QStringList{"tarvelo", "--workbench", "/maps/hill.png"}
                                              << StartMode::Workbench << QStringLiteral("/maps/hill.png");
        QTest::newRow("workbench and all commands")
            << QStringList{"tarvelo", "--all-commands", "--workbench"} << StartMode::Workbench << QString();
    }

    void startOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(StartMode, mode);
        QFETCH(QString, mapPath);
        const CommandLineOutcome outcome = readCommandLine(arguments, QStringLiteral("/opt/tarvelo/bin"));
        QVERIFY(outcome.start.has_value());
        QCOMPARE(outcome.start->mode, mode);
        QCOMPARE(outcome.start->mapPath, mapPath);
        // A run that goes on to start prints nothing on either stream.
        QVERIFY(outcome.standardOutput.isEmpty());
        QVERIFY(outcome.standardError.isEmpty());
    }

    // Run as a process with no display at all: a window system would abort it.
    void answersEndTheRunWithoutADisplay_data()
    {
        // Arguments here leave out the program name, which QProcess passes on its own. Answers
        // exit with 0 and refused command lines with 2.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");   // a fragment of standard output
        QTest::addColumn<QString>("error");    // a fragment of standard error
        // Formed from the test binary's own folder, so this row passes only when the program names
        // a help page in that same folder.
        const QString helpPage = QCoreApplication::applicationDirPath() + QStringLiteral("/help.htm");
        QTest::newRow("help") << QStringList{"--help"} << 0 << QStringLiteral("--all-commands") << QString();
        QTest::newRow("help names the page") << QStringList{"-h"} << 0 << helpPage << QString();
        QTest::newRow("version") << QStringList{"--version"} << 0 << QStringLiteral("tarvelo 1.0.0.0") << QString();
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << QString() << QStringLiteral("bogus");
        QTest::newRow("two maps") << QStringList{"a.bmp", "b.bmp"} << 2 << QString() << QStringLiteral("b.bmp");
    }

    void answersEndTheRunWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        // Without DISPLAY or WAYLAND_DISPLAY and with the xcb platform forced, creating a GUI
        // application could not connect; a normal exit shows the answer came before that point.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TARVELO_PROGRAM), arguments);
        // The default wait is 30 seconds; a run that hangs fails here.
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString complained = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(printed.contains(output), qPrintable(printed));
        QVERIFY2(complained.contains(error), qPrintable(complained));
        // Any text contains an empty fragment, so these two checks are what make an empty fragment
        // demand an empty stream and a non-empty one demand output.
        QCOMPARE(printed.isEmpty(), output.isEmpty());
        QCOMPARE(complained.isEmpty(), error.isEmpty());
    }
};

// The generated main runs every private slot, each data function feeding its test row by row.
QTEST_MAIN(CommandLineTest)
#include "test_command_line.moc"
