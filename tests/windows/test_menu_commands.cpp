// The help menu and the memo through the real widgets of a run offered every
// command: 使い方, ﾊﾞｰｼﾞｮﾝ情報, ↓メモに記録 and メモ(TXT)を保存 as a user reaches them.

#include "file_helpers.h"
#include "window_fixture.h"

#include "windows/about_text.h"
#include "windows/help_page.h"
#include "windows/memo_box.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tarvelo;
using namespace tarvelo::test;

class MenuCommandsTest : public WindowTest {
    Q_OBJECT

public:
    MenuCommandsTest() : WindowTest(StartMode::AllCommands) {}

private slots:
    void usageOpensTheHelpPage()
    {
        mapWindow().usageAction->trigger();
        QCOMPARE(ui->seams.launchedUrls, QList<QUrl>{helpUrl(QCoreApplication::applicationDirPath())});
    }

    void versionShowsTheAboutBox()
    {
        mapWindow().versionAction->trigger();
        QCOMPARE(ui->seams.informationTexts, QStringList{aboutText()});
    }

    // Two records, then the memo saved under a name typed without its extension.
    void recordsAreSavedAsCrLfLines()
    {
        mapWindow().areaBox->setText(QStringLiteral("1.0000"));
        mapWindow().slopeBox->setText(QStringLiteral("45.00"));
        mapWindow().recordButton->click();
        mapWindow().slopeBox->clear();
        mapWindow().recordButton->click();
        QCOMPARE(mapWindow().memo->toPlainText(), QStringLiteral("1.0000 45.00\n1.0000 "));

        // The memo is 73 pixels wide: the first record shows wrapped at its blank,
        // and is saved as the two lines it is shown on.
        ui->seams.saveAnswers << ui->config.path(QStringLiteral("results"));
        mapWindow().saveMemoAction->trigger();
        QCOMPARE(fileBytes(ui->config.path(QStringLiteral("results.txt"))),
                 QByteArray("1.0000 \r\n45.00\r\n1.0000 \r\n"));
    }
};

QTEST_MAIN(MenuCommandsTest)
#include "test_menu_commands.moc"
