/*
 * Tests the memo box and the saving of its text. MemoBox builds records from an area and an angle,
 * appends them after any typed text and reports its lines as the rows it shows, so the memo's
 * width decides where a record splits. saveMemo asks for a file name through the uiSeams
 * saveFileName hook, shows the hourglass around the write and reports failures, while saveMemoFile
 * writes given lines with CRLF endings. Each test swaps the seams for counters in init and puts
 * them back in cleanup, working inside a fresh temporary folder.
 */
#include "error_message.h"
#include "windows/memo_box.h"
#include "windows/memo_file.h"
#include "windows/ui_seams.h"

#include "file_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <thread>

#include <memory>

using tarvelo::MemoBox;
using tarvelo::test::FileSizeLimit;
using tarvelo::test::fileBytes;
using tarvelo::test::writeBytes;

namespace {

// The memo's place in the map window.
constexpr QSize kDesignedMemoSize(73, 169);
// Wide enough that no record wraps.
constexpr QSize kWideMemoSize(600, 300);

} // namespace

class MemoTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordLine_data();
    void recordLine();
    void addLineGoesAfterTypedText_data();
    void addLineGoesAfterTypedText();
    void wrappedLineCountsAsItsRows_data();
    void wrappedLineCountsAsItsRows();

    void savesLinesWithCrLf_data();
    void savesLinesWithCrLf();
    void emptyMemoEmptiesAnExistingFile();
    void saveCommandWritesWhatTheMemoShows();
    void cancelWritesNothing();
    void failedSaveReportsAndKeepsOldFile_data();
    void failedSaveReportsAndKeepsOldFile();
    void failedWriteLeavesOldFileAndNoLeftovers();
    void typedNameGetsTheTextExtension_data();
    void typedNameGetsTheTextExtension();
    void fifoIsWrittenIntoNotReplaced();

private:
    std::unique_ptr<MemoBox> shownMemo(QSize size);
    void answerSaveDialog(const QString& path);

    tarvelo::UiSeams savedSeams_;
    std::unique_ptr<QTemporaryDir> dir_;
    int hourglasses_ = 0;
    int restores_ = 0;
    QStringList dialogCalls_;
};

void MemoTest::init()
{
    // A copy of every seam is kept so cleanup can put back the hooks this test replaces.
    savedSeams_ = tarvelo::uiSeams();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    hourglasses_ = 0;
    restores_ = 0;
    dialogCalls_.clear();
    // The hourglass and cursor hooks only count their calls, so a test can check that each shown
    // hourglass was restored once.
    tarvelo::uiSeams().showHourglass = [this] { ++hourglasses_; };
    tarvelo::uiSeams().restoreCursor = [this] { ++restores_; };
}

void MemoTest::cleanup()
{
    // Restoring the seams keeps one test's lambdas, which capture this fixture, from outliving it;
    // resetting dir_ deletes the folder and all it holds.
    tarvelo::uiSeams() = savedSeams_;
    dir_.reset();
}

// The size given decides the wrapping and so what lines() reports: kDesignedMemoSize splits a long
// record, kWideMemoSize keeps each record on one row.
std::unique_ptr<MemoBox> MemoTest::shownMemo(QSize size)
{
    auto memo = std::make_unique<MemoBox>();
    memo->resize(size);
    memo->show();
    return memo;
}

void MemoTest::answerSaveDialog(const QString& path)
{
    // Each call records the filter it was offered and returns the fixed path; an empty path stands
    // for a cancelled dialog, as cancelWritesNothing uses it.
    tarvelo::uiSeams().saveFileName = [this, path](QWidget*, const QString& filter) {
        dialogCalls_.append(filter);
        return path;
    };
}

void MemoTest::recordLine_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("line");
    // recordLine joins the two texts with one space and trims nothing, so two empty texts give a
    // single blank and " 0,50" with "abc " gives " 0,50 abc ".
    QTest::newRow("results") << "1.2345" << "12.34" << "1.2345 12.34";
    QTest::newRow("both empty") << "" << "" << " ";
    QTest::newRow("taken as they stand") << " 0,50" << "abc " << " 0,50 abc ";
}

void MemoTest::recordLine()
{
    QFETCH(QString, area);
    QFETCH(QString, angle);
    QFETCH(QString, line);
    QCOMPARE(MemoBox::recordLine(area, angle), line);
}

void MemoTest::addLineGoesAfterTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    const QString first = MemoBox::recordLine("1.0000", "10.00");
    const QString second = MemoBox::recordLine("", "");
    // The last two entries of each expected list are the lines the test adds; a typed break at the
    // end gives no empty line, while a blank line between typed lines stays.
    QTest::newRow("empty memo") << "" << QStringList{first, second};
    QTest::newRow("typed line") << "Hill A" << QStringList{"Hill A", first, second};
    QTest::newRow("typed line ended by a break") << "Hill A\n" << QStringList{"Hill A", first, second};
    QTest::newRow("typed lines with a blank one") << "Hill A\n\nHill B" << QStringList{"Hill A", "", "Hill B", first, second};
}

void MemoTest::addLineGoesAfterTypedText()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    auto memo = shownMemo(kWideMemoSize);
    memo->setPlainText(typed);
    memo->addLine(expected.at(expected.size() - 2));
    memo->addLine(expected.last());
    QCOMPARE(memo->lines(), expected);
}

void MemoTest::wrappedLineCountsAsItsRows_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown memo") << true;
    // A memo in a window not yet shown wraps at its size all the same.
    QTest::newRow("hidden memo") << false;
}

void MemoTest::wrappedLineCountsAsItsRows()
{
    QFETCH(bool, shown);
    auto memo = std::make_unique<MemoBox>();
    memo->resize(kDesignedMemoSize);
    memo->setVisible(shown);
    // At 73 pixels wide this record does not fit on one row, so lines() must return it as two or
    // more rows.
    const QString record = MemoBox::recordLine("123456.7890", "12345.67");
    memo->addLine(record);
    // The appended empty paragraph leaves an empty last row, which lines() must not report.
    memo->appendPlainText(QString());

    const QStringList rows = memo->lines();
    QVERIFY2(rows.size() > 1, qPrintable(rows.join('|')));
    // Joining the rows with nothing between them gives back the record, so the blank at the split
    // stays in one of the rows.
    QCOMPARE(rows.join(QString()), record); // split where shown, nothing lost or added
    for (const QString& row : rows)
        QVERIFY(!row.isEmpty()); // and the empty row after the final break is no line

    // Widening the memo reflows the record onto a single row.
    memo->resize(kWideMemoSize);
    QCOMPARE(memo->lines(), QStringList{record});
}

void MemoTest::savesLinesWithCrLf_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");
    // Every line, the last one too, ends with CRLF; an empty list writes zero bytes.
    QTest::newRow("three records") << QStringList{"1.2345 12.34", " ", "0.5000 3.00"}
                                   << QByteArray("1.2345 12.34\r\n \r\n0.5000 3.00\r\n");
    QTest::newRow("empty line kept") << QStringList{"a", "", "b"} << QByteArray("a\r\n\r\nb\r\n");
    // The expected bytes are a fixed byte string compared exactly with what the file holds.
    QTest::newRow("Japanese text in the narrow encoding")
        << QStringList{QStringLiteral("面積　傾斜")}
        << QByteArray("\xe9\x9d\xa2\xe7\xa9\x8d\xe3\x80\x80\xe5\x82\xbe\xe6\x96\x9c\r\n");
    QTest::newRow("empty memo") << QStringList{} << QByteArray();
}

void MemoTest::savesLinesWithCrLf()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    const QString path = dir_->filePath("memo.txt");
    tarvelo::saveMemoFile(lines, path);
    QCOMPARE(fileBytes(path), bytes);
}

void MemoTest::emptyMemoEmptiesAnExistingFile()
{
    const QString path = dir_->filePath("memo.txt");
    writeBytes(path, "old memo\r\n");
    auto memo = shownMemo(kWideMemoSize);
    answerSaveDialog(path);

    // With an empty memo the old file still exists afterwards but holds zero bytes.
    tarvelo::saveMemo(nullptr, *memo);

    QVERIFY(QFile::exists(path));
    QCOMPARE(fileBytes(path), QByteArray());
}

void MemoTest::saveCommandWritesWhatTheMemoShows()
{
    const QString path = dir_->filePath(QStringLiteral("測定 結果.txt"));
    auto memo = shownMemo(kDesignedMemoSize);
    memo->setPlainText("Hill A");
    const QString record = MemoBox::recordLine("123456.7890", "12345.67");
    memo->addLine(record);
    answerSaveDialog(path);

    tarvelo::saveMemo(nullptr, *memo);

    // Splitting on '\n' leaves a '\r' on each row and one empty piece after the final CRLF, so the
    // checks below look at the first row, the last piece and the rows between them.
    const QList<QByteArray> written = fileBytes(path).split('\n');
    QVERIFY2(written.size() > 3, fileBytes(path).constData()); // "Hill A", two or more rows, then the end
    QCOMPARE(written.first(), QByteArray("Hill A\r"));
    QCOMPARE(written.last(), QByteArray());
    QByteArray recordRows;
    for (qsizetype i = 1; i + 1 < written.size(); ++i) {
        QVERIFY(written.at(i).endsWith('\r'));
        recordRows += written.at(i).chopped(1);
    }
    // The record's shown rows, each written as a line of its own, give back the record once their
    // '\r' is dropped.
    QCOMPARE(recordRows, record.toUtf8());

    // The dialog is asked once, with a filter that begins with the text-file entry and ends with
    // "(*.txt)".
    QCOMPARE(dialogCalls_.size(), 1);
    QVERIFY(dialogCalls_.first().startsWith(QStringLiteral("テキストファイル(*.TXT)")));
    QVERIFY(dialogCalls_.first().endsWith(QStringLiteral("(*.txt)")));
    QCOMPARE(hourglasses_, 1);
    QCOMPARE(restores_, 1);
}

void MemoTest::cancelWritesNothing()
{
    const QString path = dir_->filePath("memo.txt");
    auto memo = shownMemo(kWideMemoSize);
    memo->addLine("1.0000 10.00");
    answerSaveDialog(path);
    tarvelo::saveMemo(nullptr, *memo);
    // The counters are reset so the checks below count only the cancelled save.
    hourglasses_ = 0;
    restores_ = 0;

    memo->addLine("2.0000 20.00");
    answerSaveDialog(QString());
    tarvelo::saveMemo(nullptr, *memo);

    // The cancelled save leaves the file as the first save wrote it, makes no other file and never
    // shows the hourglass.
    QCOMPARE(fileBytes(path), QByteArray("1.0000 10.00\r\n"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"memo.txt"});
    QCOMPARE(hourglasses_, 0);
    QCOMPARE(restores_, 0);
}

void MemoTest::failedSaveReportsAndKeepsOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    // Tests may run as root, so the failures come from the shape of the path,
    // not from permissions.
    QTest::newRow("folder in the path is a file") << "memo.txt/inner.txt" << "不正なファイル名です";
    // "memo.txt" here is the regular file written below, so the first row asks for a file inside a
    // file.
    QTest::newRow("folder in the path is missing") << "missing/inner.txt" << "不正なファイル名です";
    QTest::newRow("target is a folder") << "folder" << "ファイルへのアクセスが拒否されました";
}

void MemoTest::failedSaveReportsAndKeepsOldFile()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    const QString oldPath = dir_->filePath("memo.txt");
    writeBytes(oldPath, "old\r\n");
    QVERIFY(QDir(dir_->path()).mkdir("folder"));
    auto memo = shownMemo(kWideMemoSize);
    memo->addLine("1.0000 10.00");
    answerSaveDialog(dir_->filePath(target));

    // errorMessageOf runs the save and returns the text of the error it reports, compared here
    // with the expected message in full.
    QCOMPARE(QString::fromStdString(tarvelo::test::errorMessageOf([&] { tarvelo::saveMemo(nullptr, *memo); })),
             message);

    // The hourglass is shown and restored once even though the save fails.
    QCOMPARE(hourglasses_, 1);
    QCOMPARE(restores_, 1);
    QCOMPARE(fileBytes(oldPath), QByteArray("old\r\n"));
    // No new file may appear next to the old one, and the target folder stays empty.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"memo.txt"});
    QVERIFY(QDir(dir_->filePath("folder")).isEmpty());
}

void MemoTest::failedWriteLeavesOldFileAndNoLeftovers()
{
    const QString path = dir_->filePath("memo.txt");
    writeBytes(path, "old\r\n");
    // Each line is 12 characters plus CRLF, so 100 lines need 1400 bytes, far beyond the 64-byte
    // limit.
    const QStringList lines(100, QStringLiteral("1.2345 12.34"));

    QString message;
    {
        // Nothing may print while the limit stands: the test log may be a file too.
        FileSizeLimit limit(64);
        message = QString::fromStdString(tarvelo::test::errorMessageOf([&] { tarvelo::saveMemoFile(lines, path); }));
    }

    QCOMPARE(message, QStringLiteral("ディスクがいっぱいです"));
    QCOMPARE(fileBytes(path), QByteArray("old\r\n"));
    // Hidden entries are listed too, so a leftover dot-file next to the target would show up here.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"memo.txt"});
}

// A name typed without an extension saves to the .txt file of that name, the one
// already there in any case of its extension.
void MemoTest::typedNameGetsTheTextExtension_data()
{
    QTest::addColumn<QString>("existing"); // empty: none
    QTest::addColumn<QString>("saved");
    QTest::newRow("new file") << QString() << "memo.txt";
    // With memo.TXT already there, the save writes into it and creates no memo.txt beside it.
    QTest::newRow("upper case there") << "memo.TXT" << "memo.TXT";
}

void MemoTest::typedNameGetsTheTextExtension()
{
    QFETCH(QString, existing);
    QFETCH(QString, saved);
    if (!existing.isEmpty())
        writeBytes(dir_->filePath(existing), "old\r\n");
    auto memo = shownMemo(kWideMemoSize);
    memo->addLine("1.0000 10.00");
    answerSaveDialog(dir_->filePath("memo"));
    tarvelo::saveMemo(nullptr, *memo);
    QCOMPARE(fileBytes(dir_->filePath(saved)), QByteArray("1.0000 10.00\r\n"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{saved});
}

// A FIFO as target gets the memo's bytes and stays a FIFO.
void MemoTest::fifoIsWrittenIntoNotReplaced()
{
    const QString fifo = dir_->filePath("pipe.txt");
    // mkfifo returns 0 on success; the mode lets only the owner read and write.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    // Opening a FIFO for reading blocks until a writer opens it, and the save's open blocks until
    // a reader is there, so the reader must run on its own thread.
    std::thread reader([&] {
        QFile pipe(fifo);
        if (pipe.open(QIODevice::ReadOnly))
            received = pipe.readAll();
    });
    tarvelo::saveMemoFile({QStringLiteral("1.0000 10.00")}, fifo);
    // Joining before the checks makes sure the reader has read up to the writer's close.
    reader.join();
    QCOMPARE(received, QByteArray("1.0000 10.00\r\n"));
    // A regular file here would mean the FIFO had been replaced rather than written into.
    QVERIFY(QFileInfo(fifo).isFile() == false);
    // QDir::System makes the listing include the FIFO, and it must be the only entry, so nothing
    // else was left in the folder.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::System), QStringList{"pipe.txt"});
}

QTEST_MAIN(MemoTest)
#include "test_memo.moc"
