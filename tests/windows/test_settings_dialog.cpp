/*
 * Tests the settings dialog that edits a MeasurementSettings object owned by the caller.
 * showSettings fills the three boxes from that object and shows the dialog; OK converts the boxes
 * in the order dpi, scale, interval, storing each value until one fails. On success the dialog
 * hides; on failure the message goes through the showError seam and the dialog stays open. Other
 * tests check the fixed frame, the captions, the focus order and that only OK can close it.
 */
#include "windows/settings_dialog.h"

#include "error_message.h"
#include "windows/ui_seams.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tarvelo::MeasurementSettings;
using tarvelo::SettingsDialog;

// Registering the type lets QTest::addColumn and QFETCH carry whole settings in
// okStoresTheBoxes_data.
Q_DECLARE_METATYPE(tarvelo::MeasurementSettings)

namespace {

// Settings that differ from every value the tests type, so an unchanged one shows.
constexpr MeasurementSettings kBefore{1, 2, 3};

// The widgets that Tab visits, in order, starting from `first`.
QList<QWidget*> tabOrderFrom(QWidget* first)
{
    // The starting widget is always listed first, whatever its focus policy.
    QList<QWidget*> order{first};
    // The focus chain is circular, so the walk stops when it comes back to the start; disabled
    // widgets and those not taking Tab focus are skipped.
    for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
            order.append(w);
    }
    return order;
}

} // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT

public:
    // configHome_ is built before this body runs, so its path is ready to point XDG_CONFIG_HOME at
    // before any test function starts.
    TestSettingsDialog()
    {
        // Nothing here may touch the real configuration folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome_.path()));
    }

private slots:
    void init()
    {
        errors_.clear();
        // Errors are collected instead of shown, so tests can count them and read their text.
        tarvelo::uiSeams().showError = [this](QWidget*, const QString& message) { errors_.append(message); };
    }

    void createdHiddenAndEmpty()
    {
        MeasurementSettings settings;
        SettingsDialog dialog(settings);
        QVERIFY(!dialog.isVisible());
        // Before showSettings the boxes hold no text, whatever the settings contain.
        QVERIFY(dialog.dpiBox->text().isEmpty());
        QVERIFY(dialog.scaleBox->text().isEmpty());
        QVERIFY(dialog.intervalBox->text().isEmpty());
    }

    void frame()
    {
        MeasurementSettings settings;
        SettingsDialog dialog(settings);
        dialog.showSettings();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QCOMPARE(dialog.windowTitle(), QStringLiteral("環境設定"));
        // Equal minimum and maximum sizes make the dialog's size fixed.
        QCOMPARE(dialog.size(), QSize(229, 152));
        QCOMPARE(dialog.minimumSize(), QSize(229, 152));
        QCOMPARE(dialog.maximumSize(), QSize(229, 152));
        QVERIFY(!dialog.isModal());
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        // Shown, the dialog has not made OK its default button behind our back.
        QVERIFY(!dialog.okButton->isDefault());
        QVERIFY(!dialog.okButton->autoDefault());
        QCOMPARE(dialog.okButton->text(), QStringLiteral("OK"));
    }

    void captionsNameTheirBoxes()
    {
        MeasurementSettings settings;
        SettingsDialog dialog(settings);
        QCOMPARE(dialog.dpiCaption->buddy(), dialog.dpiBox);
        QCOMPARE(dialog.scaleCaption->buddy(), dialog.scaleBox);
        QCOMPARE(dialog.intervalCaption->buddy(), dialog.intervalBox);
        QCOMPARE(dialog.dpiCaption->text(), QStringLiteral("スキャナの解像度："));
        QCOMPARE(dialog.scaleCaption->text(), QStringLiteral("元の地図の縮尺："));
        QCOMPARE(dialog.intervalCaption->text(), QStringLiteral("等高線間の標高差："));
        // Each caption ends before its box begins.
        for (const QLabel* label : {dialog.dpiCaption, dialog.scaleCaption, dialog.intervalCaption})
            QVERIFY2(label->geometry().right() < label->buddy()->geometry().left(), qPrintable(label->text()));
    }

    void focusAndTabOrder()
    {
        MeasurementSettings settings;
        SettingsDialog dialog(settings);
        dialog.showSettings();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // When shown, the focus starts on OK, not on the first box.
        QCOMPARE(dialog.focusWidget(), dialog.okButton);

        // Tab goes from dpi to OK and only then to the other two boxes.
        const QList<QWidget*> expected{dialog.dpiBox, dialog.okButton, dialog.scaleBox, dialog.intervalBox};
        QCOMPARE(tabOrderFrom(dialog.dpiBox), expected);

        // Tab really moves along that order.
        dialog.intervalBox->setFocus();
        QTest::keyClick(dialog.intervalBox, Qt::Key_Tab);
        // From the interval box, Tab wraps round to the dpi box.
        QCOMPARE(dialog.focusWidget(), dialog.dpiBox);
        QTest::keyClick(dialog.dpiBox, Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), dialog.okButton);
    }

    void showsGeneralForms_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 25000.0 << QStringLiteral("25000");
        QTest::newRow("no trailing zeros") << 2.5 << QStringLiteral("2.5");
        // Values show with at most fifteen significant digits; whole numbers show no decimal
        // point.
        QTest::newRow("fifteen digits") << 1.0 / 3 << QStringLiteral("0.333333333333333");
        QTest::newRow("negative") << -120.0 << QStringLiteral("-120");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    }

    void showsGeneralForms()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        MeasurementSettings settings{value, value, value};
        SettingsDialog dialog(settings);
        dialog.showSettings();
        QCOMPARE(dialog.dpiBox->text(), text);
        QCOMPARE(dialog.scaleBox->text(), text);
        QCOMPARE(dialog.intervalBox->text(), text);
    }

    void showingAgainRefillsTheBoxes()
    {
        MeasurementSettings settings{120, 25000, 10};
        SettingsDialog dialog(settings);
        dialog.showSettings();
        dialog.dpiBox->setText(QStringLiteral("typed"));
        dialog.intervalBox->clear();
        // Changed after the first show, this value appears in the second one, so the dialog reads
        // the caller's object when it is shown.
        settings.scale = 50000;

        dialog.showSettings();
        QVERIFY(dialog.isVisible());
        // Text typed before showing again is discarded.
        QCOMPARE(dialog.dpiBox->text(), QStringLiteral("120"));
        QCOMPARE(dialog.scaleBox->text(), QStringLiteral("50000"));
        QCOMPARE(dialog.intervalBox->text(), QStringLiteral("10"));
    }

    void okStoresTheBoxes_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<MeasurementSettings>("after");
        QTest::addColumn<QString>("error");

        QTest::newRow("all valid") << QStringList{"300", "50000", "5"} << MeasurementSettings{300, 50000, 5}
                                   << QString();
        // Blanks around a number, a sign, an exponent and a zero are all accepted.
        QTest::newRow("zero, negative, exponent, blanks")
            << QStringList{"0", " -2.5e3 ", "0.0"} << MeasurementSettings{0, -2500, 0} << QString();
        // A failing box stops the run there: the boxes before it are stored.
        QTest::newRow("empty second box") << QStringList{"200", "", "7"} << MeasurementSettings{200, 2, 3}
                                          << QStringLiteral("'' は浮動小数点数ではありません");
        // A failing first box stores nothing, so all three values stay as in kBefore.
        QTest::newRow("failing first box") << QStringList{"abc", "5", "5"} << kBefore
                                           << QStringLiteral("'abc' は浮動小数点数ではありません");
        // A comma as the decimal mark fails; the two boxes before it are already stored, and the
        // interval keeps its old value 3.
        QTest::newRow("comma decimal mark in the last box")
            << QStringList{"1.5", "2e3", "2,5"} << MeasurementSettings{1.5, 2000, 3}
            << QStringLiteral("'2,5' は浮動小数点数ではありません");
    }

    void okStoresTheBoxes()
    {
        QFETCH(QStringList, boxes);
        QFETCH(MeasurementSettings, after);
        QFETCH(QString, error);

        MeasurementSettings settings = kBefore;
        SettingsDialog dialog(settings);
        dialog.showSettings();
        dialog.dpiBox->setText(boxes[0]);
        dialog.scaleBox->setText(boxes[1]);
        dialog.intervalBox->setText(boxes[2]);

        QTest::mouseClick(dialog.okButton, Qt::LeftButton);

        QCOMPARE(settings.dpi, after.dpi);
        QCOMPARE(settings.scale, after.scale);
        QCOMPARE(settings.itv, after.itv);
        if (error.isEmpty()) {
            QVERIFY(errors_.isEmpty());
            QVERIFY(!dialog.isVisible());
        } else {
            QCOMPARE(errors_.size(), 1);
            // Only the start of the message is compared, so any text the report adds after it is
            // allowed.
            QVERIFY2(errors_.front().startsWith(error), qPrintable(errors_.front()));
            QVERIFY(dialog.isVisible());
        }
    }

    void okThrowsTheConversionError()
    {
        MeasurementSettings settings = kBefore;
        SettingsDialog dialog(settings);
        dialog.showSettings();
        dialog.dpiBox->setText(QStringLiteral("9"));
        dialog.scaleBox->clear();
        QCOMPARE(QString::fromStdString(tarvelo::test::errorMessageOf([&] { dialog.acceptSettings(); })),
                 QStringLiteral("'' は浮動小数点数ではありません"));
        // The dpi box converted before the scale box failed, so its value is already stored.
        QCOMPARE(settings.dpi, 9.0);
        QCOMPARE(settings.scale, kBefore.scale);
        QVERIFY(dialog.isVisible());
    }

    void onlyOkHidesIt()
    {
        MeasurementSettings settings;
        SettingsDialog dialog(settings);
        dialog.showSettings();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        // close() returns false: the dialog refuses to close and stays visible.
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());

        // Enter in a box does not press OK either: there is no default button.
        dialog.dpiBox->setText(QStringLiteral("300"));
        QTest::keyClick(dialog.dpiBox, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // Return neither presses OK nor stores anything, so dpi keeps the 120 of the
        // default-constructed settings.
        QCOMPARE(settings.dpi, 120.0);

        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(settings.dpi, 300.0);

        // Reopened, it shows the values now in force.
        settings.itv = 2.5;
        // Reopening shows both the value stored through OK and the one changed directly in the
        // settings.
        dialog.showSettings();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.dpiBox->text(), QStringLiteral("300"));
        QCOMPARE(dialog.intervalBox->text(), QStringLiteral("2.5"));
    }

private:
    // The folder that XDG_CONFIG_HOME points at for the whole run.
    QTemporaryDir configHome_;
    QStringList errors_;
};

QTEST_MAIN(TestSettingsDialog)
#include "test_settings_dialog.moc"
