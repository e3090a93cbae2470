/*
 * Tests the help and about helpers against the global UI seams. A test may swap a single seam for
 * a local lambda, and init and cleanup save and restore the whole seam set, so no lambda outlives
 * its test. The help tests check how helpUrl percent-encodes a folder, where helpPagePath looks
 * for the page, and that openHelp launches exactly one URL or reports a failed launch. The about
 * tests check the line layout of aboutText and that showAbout passes it, with its caption, to
 * showInformation.
 */
#include "error_message.h"
#include "windows/about_text.h"
#include "windows/help_page.h"
#include "windows/ui_seams.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// U+3000, the full-width space used for indents in the about text.
constexpr QChar kIdeographicSpace(0x3000);

QString ideographicSpaces(int count)
{
    return QString(count, kIdeographicSpace);
}

} // namespace

class HelpAboutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpUrlIsEncoded_data();
    void helpUrlIsEncoded();
    void openHelpLaunchesThePageBesideTheProgram();
    void installedProgramFindsThePageInItsDataFolder();
    void failedLaunchIsReported();

    void aboutTextHasNineCrSeparatedLines();
    void aboutBoxShowsTheText();

private:
    tarvelo::UiSeams savedSeams_;
};

void HelpAboutTest::init()
{
    // The copy is taken before any test body runs, so a seam a test replaces is undone in cleanup
    // even if a check fails partway.
    savedSeams_ = tarvelo::uiSeams();
}

void HelpAboutTest::cleanup()
{
    tarvelo::uiSeams() = savedSeams_;
}

void HelpAboutTest::helpUrlIsEncoded_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QByteArray>("url");
    QTest::newRow("plain") << "/opt/tarvelo/bin" << QByteArray("file:///opt/tarvelo/bin/help.htm");
    // A trailing slash on the folder must not produce a doubled slash before help.htm.
    QTest::newRow("final slash") << "/opt/tarvelo/bin/" << QByteArray("file:///opt/tarvelo/bin/help.htm");
    QTest::newRow("blank") << "/tmp/My Maps" << QByteArray("file:///tmp/My%20Maps/help.htm");
    // A non-ASCII folder name appears as its UTF-8 bytes, each percent-escaped.
    QTest::newRow("Japanese folder") << QStringLiteral("/home/地図")
                                     << QByteArray("file:///home/%E5%9C%B0%E5%9B%B3/help.htm");
    // '#' becomes %23, '?' becomes %3F and '%' becomes %25; left bare, they would begin a
    // fragment, a query or an escape.
    QTest::newRow("characters that mean something in a URL")
        << "/tmp/a#b?c%d" << QByteArray("file:///tmp/a%23b%3Fc%25d/help.htm");
}

void HelpAboutTest::helpUrlIsEncoded()
{
    QFETCH(QString, directory);
    QFETCH(QByteArray, url);
    const QUrl help = tarvelo::helpUrl(directory);
    QCOMPARE(help.toEncoded(), url);
    // The round trip checks that the expected encoding decodes back to the same local path, not
    // just that the encoded strings match.
    QCOMPARE(QUrl::fromEncoded(url).toLocalFile(), help.toLocalFile());
}

void HelpAboutTest::openHelpLaunchesThePageBesideTheProgram()
{
    QList<QUrl> launched;
    // The lambda captures a local by reference; cleanup's restore removes it before that local
    // goes away.
    tarvelo::uiSeams().launchUrl = [&launched](const QUrl& url) {
        launched.append(url);
        return true;
    };

    tarvelo::openHelp();

    QCOMPARE(launched.size(), 1);
    QCOMPARE(launched.first(), tarvelo::helpUrl(QCoreApplication::applicationDirPath()));
    // The build puts the page beside every executable, this test's included.
    QFile page(launched.first().toLocalFile());
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    const QByteArray html = page.readAll();
    QVERIFY(html.contains("<meta charset=\"utf-8\">"));
    QVERIFY(QString::fromUtf8(html).contains(QStringLiteral("標高差(入力可)")));
}

// Installed, the program lives in PREFIX/bin and the page in PREFIX/share/tarvelo.
void HelpAboutTest::installedProgramFindsThePageInItsDataFolder()
{
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/tarvelo")));
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString installed = prefix.filePath(QStringLiteral("share/tarvelo/help.htm"));
    // With no page in share/tarvelo, the path falls back to bin/help.htm, even though that file
    // does not exist either.
    QCOMPARE(tarvelo::helpPagePath(bin), bin + QStringLiteral("/help.htm")); // neither there: beside
    QFile page(installed);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    // Once a file exists under share/tarvelo it is chosen, even though it is empty.
    QCOMPARE(tarvelo::helpPagePath(bin), installed);
    QCOMPARE(tarvelo::helpUrl(bin), QUrl::fromLocalFile(installed));
}

void HelpAboutTest::failedLaunchIsReported()
{
    tarvelo::uiSeams().launchUrl = [](const QUrl&) { return false; };
    QCOMPARE(tarvelo::test::errorMessageOf([] { tarvelo::openHelp(); }), std::string("Couldn't launch default browser"));
}

void HelpAboutTest::aboutTextHasNineCrSeparatedLines()
{
    const QString text = tarvelo::aboutText();
    QVERIFY(!text.contains(QLatin1Char('\n')));
    // Lines are separated by CR alone; split yields one more element than there are separators, so
    // 9 lines means exactly 8 CRs.
    const QStringList lines = text.split(QLatin1Char('\r'));
    QCOMPARE(lines.size(), 9);

    // Two ideographic spaces indent the name line and thirteen indent the version line.
    QCOMPARE(lines[0], ideographicSpaces(2) + "Tarvelo");
    QCOMPARE(lines[2], ideographicSpaces(13) + "Version 1.0");
    for (int empty : {1, 3, 5})
        QVERIFY2(lines[empty].isEmpty(), qPrintable(QString::number(empty + 1)));
    QVERIFY(!lines[4].trimmed().isEmpty());

    // Indents: two ordinary spaces before the credit, two ideographic ones before each address.
    QVERIFY(lines[6].startsWith("  ") && !lines[6].at(2).isSpace());
    // at(2) is the first character after a two-character indent, so the check requires exactly two
    // indent characters, not more.
    for (int address : {7, 8}) {
        QVERIFY(lines[address].startsWith(ideographicSpaces(2)));
        QVERIFY(!lines[address].at(2).isSpace());
    }
    QVERIFY(lines[8].contains(QLatin1Char('@')));
}

void HelpAboutTest::aboutBoxShowsTheText()
{
    QStringList shown;
    tarvelo::uiSeams().showInformation = [&shown](QWidget*, const QString& caption, const QString& text) {
        shown << caption << text;
    };
    tarvelo::showAbout(nullptr);
    // The caption comes first and the body is exactly aboutText(); the recorder appends both, in
    // that order.
    QCOMPARE(shown, (QStringList{"Tarvelo", tarvelo::aboutText()}));
}

QTEST_MAIN(HelpAboutTest)
#include "test_help_about.moc"
