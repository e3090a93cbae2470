/*
 * Tests readSettings and writeSettings, which load and save three measurement values (dpi, scale,
 * itv) kept in an [Options] section of an ini-style text file. Each test gets an empty work folder
 * from init, optionally writes starting bytes there with writeBytes, calls the function under
 * test, then compares the settings, the returned failure texts or the file's exact bytes with a
 * data-table row. The large-file slots replay the read and write tables with more than a megabyte
 * of comment lines put in front by padded. Other slots cover a FIFO at the settings path, writes
 * that fail part way, and the default path under XDG_CONFIG_HOME or HOME.
 */
#include "settings/settings_file.h"

#include "error_message.h"
#include "platform/messages.h"

#include "file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>
#include <utility>

#include <string>

#include <sys/stat.h>

using tarvelo::MeasurementSettings;
using tarvelo::test::FileSizeLimit;
using tarvelo::test::fileBytes;
using tarvelo::test::writeBytes;

// Registering these two types lets QTest::addColumn and QFETCH carry them as data-table columns;
// the templates need a declared metatype for each column type.
Q_DECLARE_METATYPE(std::optional<QByteArray>)
Q_DECLARE_METATYPE(tarvelo::MeasurementSettings)

namespace {

// Settings that differ from every default, so a value left unchanged is told apart
// from a value read as its default.
constexpr MeasurementSettings kUntouched{1, 2, 3};

// Every test places this one name in its work folder, and the expected write-error texts include
// it.
const QString kFileName = QStringLiteral("tarvelo.ini");

} // namespace

// QTEST_MAIN runs each private slot as a test, calling init before each one, and runs a slot once
// per row when it has a matching _data slot.
class TestSettingsFile : public QObject {
    Q_OBJECT

public:
    // home_ is made when the object is constructed and lasts as long as the object, so the path
    // set here stays valid for every slot.
    TestSettingsFile()
    {
        // Nothing here may touch the real configuration folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral("config"))));
    }

private slots:
    // Runs before every test slot.
    void init()
    {
        // emplace first destroys the previous QTemporaryDir, which removes that folder and its
        // contents, so each test starts in a new, empty folder.
        work_.emplace();
        // A folder that could not be made would make every later path invalid, so the test stops
        // here.
        QVERIFY(work_->isValid());
    }

    // A file of nullopt means no file is written; errors lists the expected failure texts in the
    // order readSettings returns them.
    void read_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("file");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("itv");
        QTest::addColumn<QStringList>("errors");

        const std::optional<QByteArray> noFile;
        // The defaults seen throughout the table are dpi 120, scale 25000 and itv 10; readSettings
        // gives these even though it starts from kUntouched.
        QTest::newRow("no file gives the defaults") << noFile << 120.0 << 25000.0 << 10.0 << QStringList();
        QTest::newRow("empty file") << std::optional<QByteArray>("") << 120.0 << 25000.0 << 10.0 << QStringList();
        QTest::newRow("only dpi") << std::optional<QByteArray>("[Options]\ndpi=300\n") << 300.0 << 25000.0 << 10.0
                                  << QStringList();
        QTest::newRow("all keys, CR LF")
            << std::optional<QByteArray>("[Options]\r\ndpi=600\r\nscale=50000\r\nitv=20\r\n") << 600.0 << 50000.0
            << 20.0 << QStringList();
        QTest::newRow("last line without a line end")
            << std::optional<QByteArray>("[Options]\nitv=2.5") << 120.0 << 25000.0 << 2.5 << QStringList();
        QTest::newRow("blanks around keys and values")
            << std::optional<QByteArray>("  [ Options ]  \n dpi =  300  \n\tscale\t=\t5e4\t\n") << 300.0 << 50000.0
            << 10.0 << QStringList();
        QTest::newRow("names match whatever their case")
            << std::optional<QByteArray>("[oPTIONS]\nDPI=200\nScale=10000\n") << 200.0 << 10000.0 << 10.0
            << QStringList();
        QTest::newRow("quoted values") << std::optional<QByteArray>("[Options]\ndpi=\"150\"\nitv=' 4 '\n") << 150.0
                                       << 25000.0 << 4.0 << QStringList();
        // Only itv=5 under [Options] counts: keys before the first section header, under [Other]
        // and under [Later] leave their defaults.
        QTest::newRow("keys of other sections and before any section are not ours")
            << std::optional<QByteArray>("dpi=7\n[Other]\ndpi=8\nscale=9\n[Options]\nitv=5\n[Later]\ndpi=6\n")
            << 120.0 << 25000.0 << 5.0 << QStringList();
        // dpi=400 is ignored and no failure is reported for the repeat.
        QTest::newRow("the first of a repeated key counts")
            << std::optional<QByteArray>("[Options]\ndpi=300\ndpi=400\n") << 300.0 << 25000.0 << 10.0 << QStringList();
        QTest::newRow("byte order mark and UTF-8 comments")
            << std::optional<QByteArray>("\xEF\xBB\xBF[Options]\n; 解像度\ndpi=72\n") << 72.0 << 25000.0 << 10.0
            << QStringList();

        // A CR not followed by LF also ends a line, so all three keys are found.
        QTest::newRow("lone CR line ends") << std::optional<QByteArray>("[Options]\rdpi=300\rscale=5e4\ritv=20\r")
                                           << 300.0 << 50000.0 << 20.0 << QStringList();
        QTest::newRow("mixed line ends, last one a lone CR")
            << std::optional<QByteArray>("[Options]\nscale=50000\rdpi=300\r\nitv=20") << 300.0 << 50000.0 << 20.0
            << QStringList();

        // Each key is read on its own: a failing key keeps its default, the others are read.
        const QString notANumber = QStringLiteral("'%1' は浮動小数点数ではありません");
        // The failure text quotes the value as written, and scale and itv after the bad dpi are
        // still read.
        QTest::newRow("bad dpi") << std::optional<QByteArray>("[Options]\ndpi=abc\nscale=50000\nitv=20\n") << 120.0
                                 << 50000.0 << 20.0 << QStringList{notANumber.arg("abc")};
        QTest::newRow("bad scale") << std::optional<QByteArray>("[Options]\ndpi=300\nscale=abc\nitv=5\n") << 300.0
                                   << 25000.0 << 5.0 << QStringList{notANumber.arg("abc")};
        QTest::newRow("bad itv") << std::optional<QByteArray>("[Options]\ndpi=300\nscale=50000\nitv=x1\n") << 300.0
                                 << 50000.0 << 10.0 << QStringList{notANumber.arg("x1")};
        // A decimal comma is not accepted, and an empty itv value is reported with empty quotes
        // rather than passed over in silence.
        QTest::newRow("bad dpi and itv") << std::optional<QByteArray>("[Options]\ndpi=2,5\nscale=5e4\nitv=\n")
                                         << 120.0 << 50000.0 << 10.0
                                         << QStringList{notANumber.arg("2,5"), notANumber.arg("")};
        // The literal is split after \0 so the two zeros are not taken into an octal escape, and
        // the explicit length 25 keeps the bytes after the NUL, which would otherwise end the C
        // string.
        QTest::newRow("a NUL inside a value is shown as its symbol")
            << std::optional<QByteArray>(QByteArray("[Options]\ndpi=3\0" "00\nitv=7\n", 25)) << 120.0 << 25000.0 << 7.0
            << QStringList{notANumber.arg(QStringLiteral("3\u2400" "00"))};
        // 1e999 overflows a double, so it is reported like any other non-number and scale keeps
        // its default while itv is read.
        QTest::newRow("too large for a double")
            << std::optional<QByteArray>("[Options]\nscale=1e999\nitv=7\n") << 120.0 << 25000.0 << 7.0
            << QStringList{notANumber.arg("1e999")};
    }

    void read()
    {
        QFETCH(std::optional<QByteArray>, file);
        QFETCH(double, dpi);
        QFETCH(double, scale);
        QFETCH(double, itv);
        QFETCH(QStringList, errors);

        const QString path = work_->filePath(kFileName);
        // When the row has no file, nothing is written and the path stays absent.
        if (file)
            writeBytes(path, *file);

        MeasurementSettings settings = kUntouched;
        QStringList failures;
        // Failures come back as std::string; they are converted so the list compares as a
        // QStringList.
        for (const std::string& failure : tarvelo::readSettings(settings, path.toStdString()))
            failures << QString::fromStdString(failure);
        QCOMPARE(failures, errors);
        QCOMPARE(settings.dpi, dpi);
        QCOMPARE(settings.scale, scale);
        QCOMPARE(settings.itv, itv);
        // Reading neither creates a missing file nor removes an existing one.
        QCOMPARE(QFileInfo::exists(path), file.has_value());
    }

    // A settings path that is a FIFO: read as missing at once (opening it would wait
    // for a writer), and refused on writing; it stays a FIFO.
    void fifoIsNeitherReadNorReplaced()
    {
        const QString path = work_->filePath(kFileName);
        // mkfifo returns 0 on success; the FIFO is made with owner read and write permission.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        MeasurementSettings settings = kUntouched;
        // No failure is reported: the FIFO is treated like a missing file and every key takes its
        // default.
        QVERIFY(tarvelo::readSettings(settings, path.toStdString()).empty());
        QCOMPARE(settings.dpi, 120.0);
        QCOMPARE(settings.scale, 25000.0);
        QCOMPARE(settings.itv, 10.0);

        // writeSettings is expected to throw; errorMessageOf returns the thrown message so it can
        // be compared.
        const std::string thrown = tarvelo::test::errorMessageOf([&] { tarvelo::writeSettings(settings, path.toStdString()); });
        QCOMPARE(QString::fromStdString(thrown), QStringLiteral("tarvelo.ini に書き込めません"));
        // stat afterwards shows that the path is still a FIFO and was not replaced by a regular
        // file.
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }

    // after holds the exact bytes expected once writeSettings has run on the before bytes, or on
    // no file.
    void write_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("before");
        QTest::addColumn<MeasurementSettings>("settings");
        QTest::addColumn<QByteArray>("after");

        const MeasurementSettings defaults;
        QTest::newRow("no file") << std::optional<QByteArray>() << defaults
                                 << QByteArray("[Options]\ndpi=120\nscale=25000\nitv=10\n");
        // 1/3 is written with 15 significant digits, and -2 with no decimal point.
        QTest::newRow("general forms") << std::optional<QByteArray>() << MeasurementSettings{0.5, 1.0 / 3, -2}
                                       << QByteArray("[Options]\ndpi=0.5\nscale=0.333333333333333\nitv=-2\n");
        // scale and itv go straight after dpi=300, ahead of the blank lines that come before
        // [Other]; the comment line and [Display] are copied unchanged.
        QTest::newRow("missing keys go after the section's last line, the rest stays")
            << std::optional<QByteArray>("; 設定\n[Display]\nmode = dark\n\n[Options]\ndpi=300\n\n\n[Other]\nx=1\n")
            << MeasurementSettings{300, 25000, 10}
            << QByteArray("; 設定\n[Display]\nmode = dark\n\n[Options]\ndpi=300\nscale=25000\nitv=10\n\n\n[Other]\nx=1\n");
        // The section name matches whatever its case; replaced lines drop blanks and quotes but
        // keep the key's spelling (ITV, Dpi), extra keeps its trailing blank, and scale is
        // appended with CR LF like the file's other lines.
        QTest::newRow("keys replaced in place with their spelling and CR LF kept")
            << std::optional<QByteArray>("[options]\r\nITV = 5 \r\n  Dpi=\"1\"\r\nextra=keep me \r\n")
            << MeasurementSettings{72, 50000, 20}
            << QByteArray("[options]\r\nITV=20\r\nDpi=72\r\nextra=keep me \r\nscale=50000\r\n");
        // The unended last line gets a line end, then a blank line, then a new [Options] section
        // with all three keys.
        QTest::newRow("new section after a last line without a line end")
            << std::optional<QByteArray>("[Other]\ndpi=1") << defaults
            << QByteArray("[Other]\ndpi=1\n\n[Options]\ndpi=120\nscale=25000\nitv=10\n");
        QTest::newRow("empty section at the end of the file")
            << std::optional<QByteArray>("[Options]") << defaults
            << QByteArray("[Options]\ndpi=120\nscale=25000\nitv=10\n");
        // The lone CR ends the scale line; in these rows added lines end as the file's first line
        // does, here with LF.
        QTest::newRow("an added key starts a line of its own after a lone CR")
            << std::optional<QByteArray>("[Options]\nscale=50000\r") << MeasurementSettings{300, 50000, 10}
            << QByteArray("[Options]\nscale=50000\rdpi=300\nitv=10\n");
        // An LF written straight after the CR would read as a single CR LF line end and lose the
        // blank line, so the expected blank line is ended with CR LF.
        QTest::newRow("a blank line after a lone CR stays a line of its own")
            << std::optional<QByteArray>("[Other]\nx=\r") << MeasurementSettings{300, 50000, 10}
            << QByteArray("[Other]\nx=\r\r\n[Options]\ndpi=300\nscale=50000\nitv=10\n");
        // Both the replaced dpi line and the added lines end with a lone CR, as the file's lines
        // do.
        QTest::newRow("lone CR convention kept")
            << std::optional<QByteArray>("[Options]\rdpi=1\r") << MeasurementSettings{300, 50000, 10}
            << QByteArray("[Options]\rdpi=300\rscale=50000\ritv=10\r");
        // A value that is no number was reported and its default used for the run;
        // its line stays as the user wrote it unless the run changed the setting.
        QTest::newRow("a value that is no number keeps its line")
            << std::optional<QByteArray>("[Options]\ndpi=300 ; my scanner\nscale=abc\nitv=5\n")
            << MeasurementSettings{120, 25000, 5}
            << QByteArray("[Options]\ndpi=300 ; my scanner\nscale=abc\nitv=5\n");
        // The text after 300 is part of the value, so dpi was no number; 600 differs from the
        // default 120, so that line is rewritten, while scale, still at its default 25000, leaves
        // scale=abc as written, and the missing itv is appended.
        QTest::newRow("a value that is no number is replaced by a changed setting")
            << std::optional<QByteArray>("[Options]\ndpi=300 ; my scanner\nscale=abc\n")
            << MeasurementSettings{600, 25000, 10}
            << QByteArray("[Options]\ndpi=600\nscale=abc\nitv=10\n");
        // The byte order mark stays at the very start of the file.
        QTest::newRow("byte order mark kept")
            << std::optional<QByteArray>("\xEF\xBB\xBF[Options]\ndpi=300\n") << defaults
            << QByteArray("\xEF\xBB\xBF[Options]\ndpi=120\nscale=25000\nitv=10\n");
    }

    void write()
    {
        QFETCH(std::optional<QByteArray>, before);
        QFETCH(MeasurementSettings, settings);
        QFETCH(QByteArray, after);

        const QString path = work_->filePath(kFileName);
        if (before)
            writeBytes(path, *before);
        tarvelo::writeSettings(settings, path.toStdString());
        QCOMPARE(fileBytes(path), after);
        // The listing includes hidden files, so no temporary or backup file may be left beside the
        // settings file.
        QCOMPARE(QDir(work_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{kFileName});

        // Writing the same values again changes nothing.
        tarvelo::writeSettings(settings, path.toStdString());
        QCOMPARE(fileBytes(path), after);
    }

    // A file above 1 MB is read a buffer at a time and only its [Options] section
    // (or its last line) edited, the rest copied: the same rows give the same
    // values and texts with a megabyte of comment lines put before them.
    void largeFileRead_data() { read_data(); }

    void largeFileRead()
    {
        QFETCH(std::optional<QByteArray>, file);
        QFETCH(double, dpi);
        QFETCH(double, scale);
        QFETCH(double, itv);
        QFETCH(QStringList, errors);
        // Rows with no file have nothing to pad and are skipped rather than failed.
        if (!file)
            QSKIP("no file to pad");
        const QString path = work_->filePath(kFileName);
        writeBytes(path, padded(*file));

        MeasurementSettings settings = kUntouched;
        QStringList failures;
        for (const std::string& failure : tarvelo::readSettings(settings, path.toStdString()))
            failures << QString::fromStdString(failure);
        QCOMPARE(failures, errors);
        QCOMPARE(settings.dpi, dpi);
        QCOMPARE(settings.scale, scale);
        QCOMPARE(settings.itv, itv);
    }

    void largeFileWrite_data() { write_data(); }

    void largeFileWrite()
    {
        QFETCH(std::optional<QByteArray>, before);
        QFETCH(MeasurementSettings, settings);
        QFETCH(QByteArray, after);
        if (!before)
            QSKIP("no file to pad");
        const QString path = work_->filePath(kFileName);
        writeBytes(path, padded(*before));
        tarvelo::writeSettings(settings, path.toStdString());
        // padded is applied to the expected text as well, so the megabyte of padding must come
        // back byte for byte with its line ends.
        QVERIFY(fileBytes(path) == padded(after));
    }

    // A line longer than the streamed reader keeps is no number, and says so.
    void largeFileValueTooLongToKeep()
    {
        const QString path = work_->filePath(kFileName);
        // A dpi value of two million digits, longer than the megabyte of padding the other
        // large-file tests use.
        writeBytes(path, "[Options]\ndpi=" + QByteArray(2 * 1024 * 1024, '1') + "\n");
        MeasurementSettings settings = kUntouched;
        const std::vector<std::string> failures = tarvelo::readSettings(settings, path.toStdString());
        QCOMPARE(failures.size(), std::size_t{1});
        // The quoted value in the message is cut short, with an ellipsis just before the closing
        // quote.
        QVERIFY(QString::fromStdString(failures.front()).contains(QStringLiteral("111…'")));
        QCOMPARE(settings.dpi, 120.0);
    }

    void roundTrip_data()
    {
        QTest::addColumn<MeasurementSettings>("settings");
        // A tolerance of 0 demands the exact same double after writing and reading back.
        QTest::addColumn<double>("tolerance"); // relative
        QTest::newRow("defaults") << MeasurementSettings{} << 0.0;
        QTest::newRow("fractions and signs") << MeasurementSettings{0.5, -2.25, 0} << 0.0;
        // 123456789012345 has exactly 15 digits, so the 15-digit form keeps it exactly.
        QTest::newRow("exponent forms") << MeasurementSettings{1e20, 1e-7, 123456789012345} << 0.0;
        // Written as the 15-digit form cut, not rounded past the largest double.
        QTest::newRow("largest doubles") << MeasurementSettings{1.7976931348623157e308, -1.7976931348623157e308, 1}
                                         << 1e-14;
    }

    void roundTrip()
    {
        QFETCH(MeasurementSettings, settings);
        QFETCH(double, tolerance);
        const std::string path = work_->filePath(kFileName).toStdString();
        tarvelo::writeSettings(settings, path);
        MeasurementSettings read = kUntouched;
        QVERIFY(tarvelo::readSettings(read, path).empty());
        // Checks |got − wanted| ≤ tolerance·|wanted|; for 1.7976931348623157e308 the 15-digit form
        // 1.79769313486231e308 is off by about 3.2e-15 relative, inside 1e-14.
        for (auto [got, wanted] : {std::pair{read.dpi, settings.dpi}, {read.scale, settings.scale}, {read.itv, settings.itv}})
            QVERIFY2(std::abs(got - wanted) <= tolerance * std::abs(wanted), qPrintable(QString::number(got)));
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("folder is a regular file") << QStringLiteral("folder is a file");
        QTest::newRow("settings path is a folder") << QStringLiteral("path is a folder");
        QTest::newRow("disk full part way") << QStringLiteral("disk full");
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, failure);
        const QString folderPath = work_->filePath(QStringLiteral("config"));
        QString path = QDir(folderPath).filePath(kFileName);
        QByteArray old = "[Options]\ndpi=300\n[Padding]\n";
        // A 4096-byte padding line makes the old file over 4 KB, so half its size is well short of
        // what a full rewrite needs.
        old += QByteArray("x=").append(QByteArray(4096, 'x')).append('\n');

        std::optional<FileSizeLimit> limit;
        if (failure == "folder is a file") {
            // A regular file stands where the folder should be, so the settings file cannot be
            // created under it.
            writeBytes(folderPath, old);
        } else if (failure == "path is a folder") {
            // A folder stands at the settings path itself.
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(QDir().mkpath(folderPath));
            writeBytes(path, old);
            // The new text is as long as the old one plus the new keys, so it
            // cannot be written in full.
            limit.emplace(static_cast<rlim_t>(old.size() / 2));
        }
        // Listings taken before the write are compared afterwards, showing that the failed write
        // left no new entries and removed none.
        const QStringList entriesBefore = QDir(work_->path()).entryList(QDir::AllEntries | QDir::Hidden);
        const QStringList folderBefore = QDir(folderPath).entryList(QDir::AllEntries | QDir::Hidden);

        const QString thrown = QString::fromStdString(
            tarvelo::test::errorMessageOf([&] { tarvelo::writeSettings(MeasurementSettings{}, path.toStdString()); }));
        // The limit is lifted as soon as writeSettings returns, before any file is read back for
        // checking.
        limit.reset();

        QCOMPARE(thrown, QStringLiteral("tarvelo.ini に書き込めません"));
        QCOMPARE(QDir(work_->path()).entryList(QDir::AllEntries | QDir::Hidden), entriesBefore);
        QCOMPARE(QDir(folderPath).entryList(QDir::AllEntries | QDir::Hidden), folderBefore);
        if (failure == "folder is a file")
            QCOMPARE(fileBytes(folderPath), old);
        else if (failure == "path is a folder")
            QVERIFY(QFileInfo(path).isDir());
        else
            QCOMPARE(fileBytes(path), old);
    }

    void defaultPathIsInTheConfigurationFolder_data()
    {
        QTest::addColumn<bool>("xdgSet");
        QTest::newRow("XDG_CONFIG_HOME") << true;
        QTest::newRow("home .config") << false;
    }

    void defaultPathIsInTheConfigurationFolder()
    {
        QFETCH(bool, xdgSet);
        // Both variables are saved because one row changes XDG_CONFIG_HOME and the other unsets it
        // and changes HOME.
        const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
        const QByteArray savedHome = qgetenv("HOME");

        QString folder;
        if (xdgSet) {
            // This folder does not exist yet, so the first write has to create the whole chain of
            // folders.
            folder = work_->filePath(QStringLiteral("not/yet/made"));
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
        } else {
            qunsetenv("XDG_CONFIG_HOME");
            qputenv("HOME", QFile::encodeName(work_->path()));
            folder = work_->filePath(QStringLiteral(".config"));
        }
        const QString expected = QDir(folder).filePath(kFileName);
        // The path is taken before anything exists at it, so it depends on the environment alone.
        const std::string path = tarvelo::settingsFilePath();

        // The folder is made on the first write; the defaults are read before it.
        MeasurementSettings read = kUntouched;
        // The first read finds no file yet and fills in defaults; its result is overwritten by the
        // read after the write.
        tarvelo::readSettings(read);
        tarvelo::writeSettings(MeasurementSettings{72, 50000, 5});
        tarvelo::readSettings(read);

        // The environment is restored before any QCOMPARE, because a failing comparison returns
        // from the slot and would skip the restore.
        qputenv("XDG_CONFIG_HOME", savedXdg);
        qputenv("HOME", savedHome);

        QCOMPARE(QString::fromStdString(path), expected);
        QCOMPARE(fileBytes(expected), QByteArray("[Options]\ndpi=72\nscale=50000\nitv=5\n"));
        QCOMPARE(read.dpi, 72.0);
        QCOMPARE(read.scale, 50000.0);
        QCOMPARE(read.itv, 5.0);
    }

private:
    // The text with comment lines of over a megabyte put before its first line
    // (after its byte order mark), ended as its first line is.
    static QByteArray padded(const QByteArray& text)
    {
        // A leading byte order mark is set aside so the padding goes after it and the mark stays
        // first.
        const QByteArray mark("\xEF\xBB\xBF");
        const bool marked = text.startsWith(mark);
        const QByteArray body = marked ? text.mid(mark.size()) : text;
        QByteArray newline = "\n";
        // The padding ends its lines as the text's first line does: "[Options]\rdpi=1\r" gives a
        // lone CR, a CR then LF gives CR LF, and text with no line end keeps LF.
        for (qsizetype i = 0; i < body.size(); ++i) {
            if (body[i] == '\r') {
                newline = i + 1 < body.size() && body[i + 1] == '\n' ? "\r\n" : "\r";
                break;
            }
            if (body[i] == '\n')
                break;
        }
        QByteArray padding;
        const QByteArray comment = "; " + QByteArray(100, 'x') + newline;
        // Each comment line is 103 bytes with LF; 10180 of them make 1,048,540, still at most
        // 1,048,576, so one more is added, for 1,048,643 bytes.
        while (padding.size() <= 1024 * 1024)
            padding += comment;
        return (marked ? mark : QByteArray()) + padding + body;
    }

    // Holds the configuration folder named in the constructor; it lasts for the whole run.
    QTemporaryDir home_;
    // Optional so that init can replace it with a new empty folder before each test.
    std::optional<QTemporaryDir> work_;
};

// Builds the main function that creates the test object and runs its slots; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
