#include "app/application.h"
#include "app/command_line.h"
#include "platform/file_size_signal.h"

#include <QApplication>
#include <QCoreApplication>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv)
{
    // The command line is read before any window system is needed, so --help and
    // --version answer without a display.
    tarvelo::CommandLineOutcome outcome;
    {
        const QCoreApplication reader(argc, argv);
        outcome = tarvelo::readCommandLine(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
    }
    if (!outcome.start) {
        std::fputs(outcome.standardOutput.toLocal8Bit().constData(), stdout);
        std::fputs(outcome.standardError.toLocal8Bit().constData(), stderr);
        return outcome.exitCode;
    }

    QApplication qtApplication(argc, argv);
    // Numbers are read and written with the locale's decimal separator.
    std::setlocale(LC_NUMERIC, "");
    // A save over the file-size limit is then an error reported like any other.
    tarvelo::ignoreFileSizeSignal();
    tarvelo::prepareApplication();
    tarvelo::Application application(outcome.start->mode);
    application.show();
    if (!outcome.start->mapPath.isEmpty())
        application.openMap(outcome.start->mapPath);
    return QApplication::exec();
}
