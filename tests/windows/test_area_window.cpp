// The area window as a user meets it: the fill that is in effect from the start,
// the pen, and the one-step undo whose snapshot lives on the shared clipboard.

#include "window_fixture.h"

#include "raster/draw.h"
#include "raster/geometry.h"
#include "image/qimage_bridge.h"
#include "windows/image_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <optional>

using namespace tarvelo;
using namespace tarvelo::test;

namespace {

// The outline's corners: a pen stroke along these draws a 2-pixel-wide frame
// covering columns and rows 49 to 100.
constexpr int kOutlineLow = 50;
constexpr int kOutlineHigh = 100;
const QPoint kInsideOutline(75, 75);

// Press at the first point, move through the rest one after another, release at
// the last: the pen paints a square at every move and at the release.
void stroke(QWidget* view, const QList<QPoint>& points)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, points.first());
    for (const QPoint& p : points)
        QTest::mouseMove(view, p);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, points.last());
}

// The frame's perimeter pixel by pixel, clockwise from the top-left corner,
// leaving out the top edge's columns in [gapFrom, gapTo).
QList<QPoint> outlinePoints(int gapFrom = 0, int gapTo = 0)
{
    QList<QPoint> points;
    for (int x = kOutlineLow; x <= kOutlineHigh; ++x)
        if (x < gapFrom || x >= gapTo)
            points << QPoint(x, kOutlineLow);
    for (int y = kOutlineLow; y <= kOutlineHigh; ++y)
        points << QPoint(kOutlineHigh, y);
    for (int x = kOutlineHigh; x >= kOutlineLow; --x)
        points << QPoint(x, kOutlineHigh);
    for (int y = kOutlineHigh; y >= kOutlineLow; --y)
        points << QPoint(kOutlineLow, y);
    return points;
}

Raster whiteWithBlackBox(int left, int top, int right, int bottom)
{
    Raster raster(kInitialWidth, kInitialHeight);
    fillRect(raster, left, top, right, bottom, kBlack);
    return raster;
}

} // namespace

class AreaWindowTest : public WindowTest {
    Q_OBJECT

private:

    QWidget* view() { return ui->windows.areaWindow->view; }

    void undo() { areaWindow().undoFillButton->click(); }
    void selectPen() { areaWindow().penButton->click(); }
    void selectFill() { areaWindow().fillButton->click(); }

private slots:
    void fillIsInEffectFromTheStartAndUndoBringsTheWhiteBack()
    {
        QVERIFY(!areaWindow().penMode());
        QVERIFY(!areaWindow().penButton->isChecked() && !areaWindow().fillButton->isChecked());
        click(view(), QPoint(300, 200));
        QCOMPARE(ui->area(), Raster(kInitialWidth, kInitialHeight, kBlack)); // beyond the view too
        undo();
        QCOMPARE(ui->area(), Raster(kInitialWidth, kInitialHeight));
    }

    void toolButtonsShowTheSelectedTool()
    {
        selectPen();
        QVERIFY(areaWindow().penMode());
        QVERIFY(areaWindow().penButton->isChecked() && !areaWindow().fillButton->isChecked());
        selectFill();
        QVERIFY(!areaWindow().penMode());
        QVERIFY(!areaWindow().penButton->isChecked() && areaWindow().fillButton->isChecked());
    }

    void penClickPaintsASquareEndingAtTheRelease()
    {
        selectPen();
        click(view(), QPoint(20, 30));
        QCOMPARE(ui->area(), whiteWithBlackBox(19, 29, 21, 31));
        // Painting across the raster's edge is cut off, not an error.
        click(view(), QPoint(0, 5));
        Raster expected = whiteWithBlackBox(19, 29, 21, 31);
        fillRect(expected, 0, 4, 1, 6, kBlack);
        QCOMPARE(ui->area(), expected);
    }

    void fillInsideAClosedOutlineStaysInside()
    {
        selectPen();
        stroke(view(), outlinePoints());
        Raster expected = whiteWithBlackBox(kOutlineLow - 1, kOutlineLow - 1, kOutlineHigh + 1, kOutlineHigh + 1);
        const Raster filledBox = expected;
        fillRect(expected, kOutlineLow + 1, kOutlineLow + 1, kOutlineHigh - 1, kOutlineHigh - 1, kWhite);
        QCOMPARE(ui->area(), expected);
        selectFill();
        click(view(), kInsideOutline);
        QCOMPARE(ui->area(), filledBox);
    }

    void fillStartedOnBlackOrInAFilledRegionChangesNothing()
    {
        selectPen();
        stroke(view(), outlinePoints());
        selectFill();
        click(view(), kInsideOutline);
        const Raster filled = ui->area();
        click(view(), QPoint(kOutlineLow, kOutlineLow)); // on the outline
        QCOMPARE(ui->area(), filled);
        click(view(), kInsideOutline); // inside, already black
        QCOMPARE(ui->area(), filled);
    }

    void fillLeaksThroughAGapInTheOutline()
    {
        selectPen();
        stroke(view(), outlinePoints(70, 80));
        QCOMPARE(ui->area().pixel(75, kOutlineLow), kWhite);
        selectFill();
        click(view(), kInsideOutline);
        QCOMPARE(ui->area(), Raster(kInitialWidth, kInitialHeight, kBlack));
    }

    void undoGoesBackToBeforeTheLastPress_data()
    {
        QTest::addColumn<bool>("lastWithPen");
        QTest::newRow("after a pen stroke") << true;
        QTest::newRow("after a fill") << false;
    }

    void undoGoesBackToBeforeTheLastPress()
    {
        QFETCH(bool, lastWithPen);
        selectPen();
        stroke(view(), outlinePoints());
        const Raster beforeLastPress = ui->area();
        if (lastWithPen) {
            stroke(view(), {QPoint(200, 200), QPoint(201, 200), QPoint(240, 210)});
        } else {
            selectFill();
            click(view(), kInsideOutline);
        }
        QVERIFY(ui->area() != beforeLastPress);
        undo();
        QCOMPARE(ui->area(), beforeLastPress);
        undo(); // the same snapshot again: nothing more goes back
        QCOMPARE(ui->area(), beforeLastPress);
    }

    // The undo puts back the copy the last press kept, whatever the clipboard holds
    // since: a map copied there no longer lands in the region.
    void undoIgnoresWhatTheMapWindowCopiedSince()
    {
        drag(ui->windows.mapWindow->view, QPoint(10, 10), QPoint(90, 60));
        ui->map().setPixel(400, 300, rgb(12, 34, 56));
        const Raster beforePress = ui->area();
        selectPen();
        click(view(), QPoint(30, 30));
        ui->windows.mapWindow->copyAction->trigger();
        undo();
        QCOMPARE(ui->area(), beforePress);
    }

    void pasteInTheMapWindowTakesTheAreaSnapshot()
    {
        selectPen();
        click(view(), QPoint(100, 100));
        const Raster snapshot = ui->area();
        click(view(), QPoint(30, 30));
        ui->windows.mapWindow->pasteAction->trigger();
        QCOMPARE(ui->map(), snapshot);
    }

    // A press keeps its copy and offers it to the clipboard as it is: the picture is
    // made only when one is asked for, and is then the area as the press found it.
    void aPressOffersItsCopyToTheClipboard()
    {
        fillRect(ui->area(), 100, 100, 200, 150, kBlack);
        const Raster beforePress = ui->area();
        selectPen();
        QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
        QVERIFY(offered);
        QCOMPARE(offered->formats(), QStringList{QStringLiteral("application/x-qt-image")});
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        QCOMPARE(rasterFromImage(QGuiApplication::clipboard()->image()), beforePress);
    }

    // Moves that reach the program at once after a press, before it has drawn
    // anything, are all drawn: the press does no long work that moves pile up behind.
    void aStrokeStartedAtOnceKeepsEveryPoint()
    {
        selectPen();
        const QList<QPoint> points = {{40, 40}, {60, 40}, {80, 40}, {100, 40}, {120, 40}};
        QCoreApplication::postEvent(view(), new QMouseEvent(QEvent::MouseButtonPress, points.first(),
                                                            view()->mapToGlobal(points.first()), Qt::LeftButton,
                                                            Qt::LeftButton, Qt::NoModifier));
        for (const QPoint& point : points)
            QCoreApplication::postEvent(view(), new QMouseEvent(QEvent::MouseMove, point, view()->mapToGlobal(point),
                                                                Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(view(), new QMouseEvent(QEvent::MouseButtonRelease, points.last(),
                                                            view()->mapToGlobal(points.last()), Qt::LeftButton,
                                                            Qt::NoButton, Qt::NoModifier));
        QCoreApplication::processEvents();
        for (const QPoint& point : points)
            QCOMPARE(ui->area().pixel(point.x(), point.y()), kBlack);
    }

    void anotherProgramsClipboardStillLeavesTheLastPressToUndo()
    {
        const Raster beforePress = ui->area();
        selectPen();
        click(view(), QPoint(30, 30));
        QGuiApplication::clipboard()->setText(QStringLiteral("another program"));
        undo();
        QCOMPARE(ui->area(), beforePress);
        QGuiApplication::clipboard()->setImage(QImage(300, 300, QImage::Format_RGB32));
        undo();
        QCOMPARE(ui->area(), beforePress);
    }

    void undoBeforeAnyPressDoesNothing()
    {
        fillRect(ui->area(), 5, 5, 50, 50, kBlack);
        const Raster drawn = ui->area();
        QGuiApplication::clipboard()->setImage(QImage(100, 100, QImage::Format_RGB32));
        undo();
        QCOMPARE(ui->area(), drawn);
    }

    void lineWorkPassesTakeNoSnapshot_data()
    {
        QTest::addColumn<bool>("thicken");
        QTest::newRow("thickening") << true;
        QTest::newRow("thinning") << false;
    }

    void lineWorkPassesTakeNoSnapshot()
    {
        QFETCH(bool, thicken);
        fillRect(ui->area(), 200, 200, 220, 230, kBlack); // a thick block, so thinning has work
        const Raster beforePress = ui->area();
        selectPen();
        click(view(), QPoint(30, 30));
        const Raster drawn = ui->area();
        (thicken ? areaWindow().thickenButton : areaWindow().thinButton)->click();
        QVERIFY(ui->area() != drawn);
        QVERIFY(ui->seams.hourglassShown > 0);
        undo();
        QCOMPARE(ui->area(), beforePress);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    AreaWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_area_window.moc"
