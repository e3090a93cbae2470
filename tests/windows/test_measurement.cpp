// The measurements as a user takes them: slope angle, enclosed area, the
// recalculation button and the elevation count, through the map window's widgets.

#include "window_fixture.h"

#include "image/bmp_file.h"
#include "raster/draw.h"
#include "raster/geometry.h"
#include "windows/command.h"
#include "windows/image_view.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace tarvelo;
using namespace tarvelo::test;

namespace {

// At 254 dpi one pixel is 2.5 mm of map, 2.5 m on the ground at 1 : 25000.
constexpr double kDpiOfWholeMetres = 254;
constexpr double kReferenceScale = 25000;
const QString kUntouched = QStringLiteral("untouched");

void sendMouse(QWidget* view, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
}

// A drag delivered straight to the view. QTest takes a press at (0, 0) for one
// at the widget's centre, so a segment from the origin needs its own events.
void dragFromExactly(QWidget* view, QPoint from, QPoint to)
{
    sendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

} // namespace

class MeasurementTest : public WindowTest {
    Q_OBJECT

private:

    MeasurementSettings& settings() { return ui->windows.workspace.session.document().settings; }

    void setSettings(double dpi, double scale)
    {
        settings().dpi = dpi;
        settings().scale = scale;
    }

    // (0, 0)→(300, 400): 500 pixels; the release lies below the view, which a held
    // button still reports.
    void dragThe500PixelSegment() { dragFromExactly(mapWindow().view, QPoint(0, 0), QPoint(300, 400)); }

    void typeElevation(const QString& text)
    {
        mapWindow().elevationBox->clear();
        QTest::keyClicks(mapWindow().elevationBox, text);
    }

    void prepare() override
    {
        mapWindow().areaBox->setText(kUntouched);
        mapWindow().slopeBox->setText(kUntouched);
    }

private slots:
    void slopeFromTheDrawnSegment_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("elevation");
        QTest::addColumn<QString>("angle");
        QTest::newRow("rise equals run") << kReferenceScale << QStringLiteral("1250") << QStringLiteral("45.00");
        QTest::newRow("empty box is level") << kReferenceScale << QString() << QStringLiteral("0.00");
        QTest::newRow("descent") << kReferenceScale << QStringLiteral("-1250") << QStringLiteral("-45.00");
        QTest::newRow("half the scale doubles the run") << 50000.0 << QStringLiteral("2500") << QStringLiteral("45.00");
        QTest::newRow("gentle") << kReferenceScale << QStringLiteral("125") << QStringLiteral("5.71");
    }

    void slopeFromTheDrawnSegment()
    {
        QFETCH(double, scale);
        QFETCH(QString, elevation);
        QFETCH(QString, angle);
        setSettings(kDpiOfWholeMetres, scale);
        dragThe500PixelSegment();
        typeElevation(elevation);
        mapWindow().slopeAction->trigger();
        QVERIFY(ui->seams.errors.isEmpty());
        QCOMPARE(mapWindow().slopeBox->text(), angle);
        QVERIFY(ui->seams.hourglassShown > 0);
    }

    void slopeSumsTheSegmentsNotTheEnds()
    {
        // (0, 0)→(30, 40)→(30, 100): 50 + 60 = 110 pixels, 275 m; the ends are only 100 px apart.
        setSettings(kDpiOfWholeMetres, kReferenceScale);
        dragFromExactly(mapWindow().view, QPoint(0, 0), QPoint(30, 40));
        drag(mapWindow().view, QPoint(30, 40), QPoint(30, 100));
        typeElevation(QStringLiteral("275"));
        mapWindow().slopeAction->trigger();
        QCOMPARE(mapWindow().slopeBox->text(), QStringLiteral("45.00"));
    }

    void slopeFailuresLeaveTheAngle_data()
    {
        QTest::addColumn<bool>("withSegment");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("elevation");
        QTest::addColumn<QString>("message"); // empty: none shown
        QTest::newRow("no segment, a number") << false << kDpiOfWholeMetres << kReferenceScale
                                              << QStringLiteral("1250") << QString();
        QTest::newRow("no segment, no number")
            << false << kDpiOfWholeMetres << kReferenceScale << QStringLiteral("abc")
            << QStringLiteral("'abc' は浮動小数点数ではありません.");
        QTest::newRow("not a number") << true << kDpiOfWholeMetres << kReferenceScale << QStringLiteral("1250m")
                                      << QStringLiteral("'1250m' は浮動小数点数ではありません.");
        QTest::newRow("dpi 0") << true << 0.0 << kReferenceScale << QStringLiteral("1250")
                               << QStringLiteral("0 による浮動小数点数除算.");
        QTest::newRow("scale 0 with a rise") << true << kDpiOfWholeMetres << 0.0 << QStringLiteral("1250")
                                             << QStringLiteral("0 による浮動小数点数除算.");
        QTest::newRow("scale 0, level") << true << kDpiOfWholeMetres << 0.0 << QString()
                                        << QStringLiteral("不正な浮動小数点数演算命令.");
    }

    void slopeFailuresLeaveTheAngle()
    {
        QFETCH(bool, withSegment);
        QFETCH(double, dpi);
        QFETCH(double, scale);
        QFETCH(QString, elevation);
        QFETCH(QString, message);
        setSettings(dpi, scale);
        if (withSegment)
            dragThe500PixelSegment();
        typeElevation(elevation);
        mapWindow().slopeAction->trigger();
        QCOMPARE(ui->seams.takeErrors(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(mapWindow().slopeBox->text(), kUntouched);
        QVERIFY(ui->seams.hourglassShown > 0); // and put back, as cleanup checks
    }

    void areaCountsEveryDarkPixel_data()
    {
        QTest::addColumn<QSize>("rasterSize");
        QTest::addColumn<QPoint>("squareAt");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("hectares");
        // 40 × 40 pixels of 2.5 m: 10 000 m².
        QTest::newRow("in the view") << QSize(kInitialWidth, kInitialHeight) << QPoint(100, 100) << kReferenceScale
                                     << QStringLiteral("1.0000");
        QTest::newRow("half the scale") << QSize(kInitialWidth, kInitialHeight) << QPoint(100, 100) << 50000.0
                                        << QStringLiteral("4.0000");
        QTest::newRow("beyond the view") << QSize(1200, 900) << QPoint(1100, 800) << kReferenceScale
                                         << QStringLiteral("1.0000");
        QTest::newRow("straddling the view's corner")
            << QSize(kInitialWidth, kInitialHeight) << QPoint(kViewWidth - 20, kViewHeight - 20) << kReferenceScale
            << QStringLiteral("1.0000");
        QTest::newRow("nothing dark") << QSize(kInitialWidth, kInitialHeight) << QPoint(-100, -100)
                                      << kReferenceScale << QStringLiteral("0.0000");
    }

    void areaCountsEveryDarkPixel()
    {
        QFETCH(QSize, rasterSize);
        QFETCH(QPoint, squareAt);
        QFETCH(double, scale);
        QFETCH(QString, hectares);
        constexpr int kSide = 40;
        setSettings(kDpiOfWholeMetres, scale);
        ui->area().resize(rasterSize.width(), rasterSize.height());
        fillRect(ui->area(), squareAt.x(), squareAt.y(), squareAt.x() + kSide, squareAt.y() + kSide, kBlack);
        mapWindow().areaAction->trigger();
        QVERIFY(ui->seams.errors.isEmpty());
        QCOMPARE(mapWindow().areaBox->text(), hectares);
        QVERIFY(ui->seams.hourglassShown > 0);
    }

    void recalculationWritesAreaAndAngle()
    {
        setSettings(kDpiOfWholeMetres, kReferenceScale);
        fillRect(ui->area(), 100, 100, 140, 140, kBlack);
        dragThe500PixelSegment();
        typeElevation(QStringLiteral("1250"));
        QTest::mouseClick(mapWindow().recalculateButton, Qt::LeftButton);
        QVERIFY(ui->seams.errors.isEmpty());
        QCOMPARE(mapWindow().areaBox->text(), QStringLiteral("1.0000"));
        QCOMPARE(mapWindow().slopeBox->text(), QStringLiteral("45.00"));
    }

    void failedAreaStopsTheRecalculation()
    {
        setSettings(0, kReferenceScale);
        dragThe500PixelSegment();
        typeElevation(QStringLiteral("1250"));
        QTest::mouseClick(mapWindow().recalculateButton, Qt::LeftButton);
        // One message only: the slope, which would divide by zero as well, never ran.
        QCOMPARE(ui->seams.takeErrors(), QStringList{QStringLiteral("0 による浮動小数点数除算.")});
        QCOMPARE(mapWindow().areaBox->text(), kUntouched);
        QCOMPARE(mapWindow().slopeBox->text(), kUntouched);
        QVERIFY(ui->seams.hourglassShown > 0);
    }

    // A whole measurement: open a scanned map, draw the polyline across the contour
    // lines, fill the red-outlined region in the area window, type the rise and
    // recalculate.
    void wholeMeasurementFromAScannedMap()
    {
        constexpr Colour kOutlineRed = rgb(220, 30, 30);
        Raster scan(400, 300);
        for (int x : {100, 150, 200})
            fillRect(scan, x, 0, x + 1, 300, kBlack);
        // A 100 × 80 outline, columns 250 to 349, rows 100 to 179.
        fillRect(scan, 250, 100, 350, 180, kOutlineRed);
        fillRect(scan, 251, 101, 349, 179, kWhite);
        const QString path = ui->config.path(QStringLiteral("scan.bmp"));
        writeBmpFile(scan, path.toStdString());
        ui->seams.openAnswers << path;
        mapWindow().openAction->trigger();
        QVERIFY(ui->seams.errors.isEmpty());

        // 254 dpi at 1 : 20000: 2 m per pixel, 4 m² per pixel.
        setSettings(kDpiOfWholeMetres, 20000);
        drag(mapWindow().view, QPoint(80, 50), QPoint(230, 50));
        drag(mapWindow().view, QPoint(230, 50), QPoint(230, 130));
        QCOMPARE(ui->map().pixel(150, 50), kBlack); // the contour stays black under the segment
        click(ui->windows.areaWindow->view, QPoint(300, 140));
        typeElevation(QStringLiteral("46"));
        QTest::mouseClick(mapWindow().recalculateButton, Qt::LeftButton);

        QVERIFY(ui->seams.errors.isEmpty());
        // 8000 pixels of outline and inside × 4 m² = 32 000 m² = 3.2 ha.
        QCOMPARE(mapWindow().areaBox->text(), QStringLiteral("3.2000"));
        // Run 150 + 80 = 230 px = 460 m; atan(46 / 460) = 5.7106°.
        QCOMPARE(mapWindow().slopeBox->text(), QStringLiteral("5.71"));
    }

    // White map with one-pixel contour lines at x = 5, 20, 30, 40 and 70, interval 10 m.
    void elevationCountFeedsTheSlope()
    {
        Raster contours(kInitialWidth, kInitialHeight);
        for (int x : {5, 20, 30, 40, 70})
            fillRect(contours, x, 0, x + 1, kInitialHeight, kBlack);
        ui->map() = contours;
        setSettings(kDpiOfWholeMetres, kReferenceScale);
        settings().itv = 10;
        drag(mapWindow().view, QPoint(10, 50), QPoint(60, 50));
        // The command has no enabled control; it runs as a caller would run it.
        runCommand(&mapWindow(), [this] { mapWindow().estimateElevation(); });
        // 2/3 from the start to x = 20, lines 20, 30, 40, 2/3 from x = 40 to the end,
        // less the one interval that the crossings overcount: 10/3 intervals.
        QCOMPARE(mapWindow().elevationBox->text(), QStringLiteral("33.3"));
        mapWindow().slopeAction->trigger();
        // Run 50 px = 125 m; atan(33.3 / 125) = 14.917°.
        QCOMPARE(mapWindow().slopeBox->text(), QStringLiteral("14.92"));
        QVERIFY(ui->seams.errors.isEmpty());
    }

    void elevationCountWithoutASegmentIsZero()
    {
        mapWindow().elevationBox->setText(QStringLiteral("123"));
        runCommand(&mapWindow(), [this] { mapWindow().estimateElevation(); });
        QCOMPARE(mapWindow().elevationBox->text(), QStringLiteral("0.0"));
        QCOMPARE(ui->seams.hourglassShown, 0);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MeasurementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_measurement.moc"
