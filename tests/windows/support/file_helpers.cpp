/*
 * Qt file helpers and an RAII limit on file size. Reading never fails loudly, and writing checks
 * each step with QTest. FileSizeLimit lowers the soft RLIMIT_FSIZE and ignores SIGXFSZ, so an
 * oversized write returns an error instead of ending the process.
 */
#include "file_helpers.h"

#include <QFile>
#include <QTest>

namespace tarvelo::test {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // On failure these macros record the test failure and return from this function; the caller
    // carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
    : previousHandler_(std::signal(SIGXFSZ, SIG_IGN))
{
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    // Only the soft limit changes; the hard limit stays as it was.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    // The limit is restored before the signal handler is put back.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
}

} // namespace tarvelo::test
