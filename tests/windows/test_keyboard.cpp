// The keyboard moves through each window in its tab order, forward with Tab and
// back with Shift+Tab, round and round; the memo takes no tab characters.

#include "window_fixture.h"

#include "windows/memo_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>

#include <optional>

using namespace tarvelo;
using namespace tarvelo::test;

class KeyboardTest : public WindowTest {
    Q_OBJECT

private:

    // Presses the key `order.size()` times from the first widget and follows the
    // focus, which must come back round to where it started.
    void followTheFocus(QWidget* window, const QList<QWidget*>& order, Qt::KeyboardModifiers modifiers)
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        order.first()->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), order.first());
        for (qsizetype step = 1; step <= order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            QWidget* expected = order.at(step % order.size());
            QVERIFY2(QApplication::focusWidget() == expected,
                     qPrintable(QStringLiteral("step %1: %2 has the focus, not %3")
                                    .arg(step)
                                    .arg(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                                     : "nothing")
                                    .arg(expected->metaObject()->className())));
        }
    }

    static QList<QWidget*> reversed(QList<QWidget*> order)
    {
        std::reverse(order.begin(), order.end());
        return order;
    }

private slots:
    void tabWalksTheMapWindow()
    {
        MapWindow& f = *ui->windows.mapWindow;
        const QList<QWidget*> order = {f.memo, f.recordButton, f.recalculateButton, f.areaBox, f.slopeBox, f.elevationBox, f.toolBar, f.scrollBox};
        followTheFocus(&f, order, Qt::NoModifier);
        followTheFocus(&f, reversed(order), Qt::ShiftModifier);
        QVERIFY(f.memo->toPlainText().isEmpty());
    }

    void tabWalksTheSettingsDialog()
    {
        SettingsDialog& dialog = *ui->windows.settingsDialog;
        dialog.showSettings();
        const QList<QWidget*> order = {dialog.dpiBox, dialog.okButton, dialog.scaleBox, dialog.intervalBox};
        followTheFocus(&dialog, order, Qt::NoModifier);
        followTheFocus(&dialog, reversed(order), Qt::ShiftModifier);
        dialog.acceptSettings();
    }
};

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
