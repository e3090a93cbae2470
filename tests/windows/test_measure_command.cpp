// tarvelo-raster measure against the windows: the same map, the same clicks and
// the same polyline give the texts the three boxes show.

#include "file_helpers.h"
#include "window_fixture.h"

#include "image/bmp_file.h"
#include "raster/draw.h"
#include "windows/image_view.h"

#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <optional>

using namespace tarvelo;
using namespace tarvelo::test;

namespace {

// Brown contour lines every 50 pixels and a region outlined in red ink.
Raster surveyedMap()
{
    // A 300 × 200 clear sheet. fillRect's end bounds are exclusive, so the brown contours are two
    // columns wide at x 50, 100, 150, 200 and 250. The two passes of t make the red outline two
    // pixels thick, spanning x 60 to 240 and y 40 to 160, which gives the 181 × 121 pixels the
    // measurement counts.
    Raster map(300, 200);
    for (int x = 50; x < 300; x += 50)
        fillRect(map, x, 0, x + 2, 200, rgb(70, 50, 40));
    for (int t = 0; t < 2; ++t) {
        fillRect(map, 60, 40 + t, 240, 41 + t, rgb(230, 20, 20));
        fillRect(map, 60, 159 + t, 240, 160 + t, rgb(230, 20, 20));
        fillRect(map, 60 + t, 40, 61 + t, 161, rgb(230, 20, 20));
        fillRect(map, 239 + t, 40, 240 + t, 161, rgb(230, 20, 20));
    }
    return map;
}

// Two joined segments; the fill click lies inside the red outline.
const QList<QPoint> kVertices = {{20, 100}, {120, 95}, {225, 130}};
const QPoint kFillClick(150, 100);

} // namespace

// Starts in AllCommands mode so the elevation command is enabled; the whole-sheet test swaps in
// workbench mode itself.
class MeasureCommandTest : public WindowTest {
    Q_OBJECT

public:
    MeasureCommandTest() : WindowTest(StartMode::AllCommands) {}

private:
    // Runs the command-line tool named by TARVELO_CLI with the map, the fill point, JSON output,
    // the extra options and then each vertex as x,y. A run that times out or exits nonzero returns
    // an empty object, whose values read as empty strings and fail against the filled boxes.
    QJsonObject measured(const QStringList& options, QPoint fill = kFillClick, const QList<QPoint>& vertices = kVertices)
    {
        QStringList arguments{QStringLiteral("measure"), ui->config.path(QStringLiteral("map.bmp")),
                              QStringLiteral("--fill"), QStringLiteral("%1,%2").arg(fill.x()).arg(fill.y()),
                              QStringLiteral("--json")};
        arguments << options;
        for (const QPoint& vertex : vertices)
            arguments << QStringLiteral("%1,%2").arg(vertex.x()).arg(vertex.y());
        QProcess tool;
        tool.start(QStringLiteral(TARVELO_CLI), arguments);
        if (!tool.waitForFinished() || tool.exitCode() != 0)
            return {};
        return QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
    }

    // Open, fill, draw the polyline, as a user does.
    void measureInTheWindows()
    {
        // Writes the sheet beside the settings and queues its path as the answer to the open
        // dialog. It then fills from the click in the area window and drags each vertex to the
        // next, so each press lands on the previous release.
        writeBmpFile(surveyedMap(), ui->config.path(QStringLiteral("map.bmp")).toStdString());
        ui->seams.openAnswers << ui->config.path(QStringLiteral("map.bmp"));
        mapWindow().openButton->click();
        click(ui->windows.areaWindow->view, kFillClick);
        for (qsizetype i = 1; i < kVertices.size(); ++i)
            drag(mapWindow().view, kVertices[i - 1], kVertices[i]);
    }

private slots:
    // At dpi 120 and scale 25000 a pixel is 0.0254 × 25000 / 120 = 635/120 ≈ 5.2917 m on a side,
    // about 28.0017 m². 181 × 121 = 21901 such pixels make 61.3266 ha.
    void estimatedElevationGivesTheBoxesTexts()
    {
        measureInTheWindows();
        // The elevation command is the window side of the tool's --estimate-elevation.
        mapWindow().elevationAction->trigger();
        mapWindow().recalculateButton->click();
        // Worked out by hand: the outline and its inside are 181 × 121 pixels; the
        // two segments cross the lines at x 50, 100 and 150, 200, with end
        // fractions 30/51 and 19/49, 30/49 and 24/49 (the probe leaving the map on
        // the left counts 21 steps); the path is 100.12 + 110.68 pixels long.
        QCOMPARE(mapWindow().areaBox->text(), QStringLiteral("61.3266"));
        QCOMPARE(mapWindow().elevationBox->text(), QStringLiteral("40.8"));
        QCOMPARE(mapWindow().slopeBox->text(), QStringLiteral("2.09"));

        // The tool prints its results as strings, so they must match the boxes' text digit for
        // digit; it also echoes the default settings it used.
        const QJsonObject printed = measured({QStringLiteral("--estimate-elevation")});
        QCOMPARE(printed.value(QStringLiteral("area_ha")).toString(), mapWindow().areaBox->text());
        QCOMPARE(printed.value(QStringLiteral("slope_deg")).toString(), mapWindow().slopeBox->text());
        QCOMPARE(printed.value(QStringLiteral("elevation_m")).toString(), mapWindow().elevationBox->text());
        const QJsonObject settings = printed.value(QStringLiteral("settings")).toObject();
        QCOMPARE(settings.value(QStringLiteral("dpi")).toDouble(), 120.0);
        QCOMPARE(settings.value(QStringLiteral("scale")).toDouble(), 25000.0);
        QCOMPARE(settings.value(QStringLiteral("itv")).toDouble(), 10.0);
    }

    void wholeSheetMeasurementMatchesTheWorkbench();

    void typedElevationAndOtherSettingsGiveTheBoxesTexts()
    {
        // The settings are given in dpi, scale, itv order. A pixel is now 0.0254 × 50000 / 300 ≈
        // 4.2333 m on a side, about 17.9211 m², and 21901 of them make 39.2490 ha.
        ui->windows.workspace.session.document().settings = {300, 50000, 20};
        measureInTheWindows();
        // A typed elevation replaces the estimate; the tool gets the same value through
        // --elevation.
        mapWindow().elevationBox->setText(QStringLiteral("-37.5"));
        mapWindow().recalculateButton->click();
        QCOMPARE(mapWindow().areaBox->text(), QStringLiteral("39.2490"));
        QCOMPARE(mapWindow().slopeBox->text(), QStringLiteral("-2.41"));

        const QJsonObject printed = measured({QStringLiteral("--elevation"), QStringLiteral("-37.5"),
                                              QStringLiteral("--dpi"), QStringLiteral("300"),
                                              QStringLiteral("--scale"), QStringLiteral("50000"),
                                              QStringLiteral("--itv"), QStringLiteral("20")});
        QCOMPARE(printed.value(QStringLiteral("area_ha")).toString(), mapWindow().areaBox->text());
        QCOMPARE(printed.value(QStringLiteral("slope_deg")).toString(), mapWindow().slopeBox->text());
        QCOMPARE(printed.value(QStringLiteral("elevation_m")).toString(), QStringLiteral("-37.5"));
    }
};

// The workbench on a sheet of ordinary size, every click far outside the top-left
// 633 × 393, against tarvelo-raster measure --whole-sheet with the same clicks.
void MeasureCommandTest::wholeSheetMeasurementMatchesTheWorkbench()
{
    // Rebuilt in Workbench mode, which offers the estimator commands used below.
    ui.reset();
    ui.emplace(StartMode::Workbench);
    Raster sheet(3000, 2000);
    for (int x = 1000; x < 3000; x += 100)
        fillRect(sheet, x, 0, x + 2, 2000, rgb(70, 50, 40));
    // Three passes of t give an outline three pixels thick, spanning x 1500 to 2100 and y 1200 to
    // 1700. That is 601 × 501 = 301101 pixels of about 28.0017 m² each, 843.1351 ha.
    for (int t = 0; t < 3; ++t) {
        fillRect(sheet, 1500, 1200 + t, 2100, 1201 + t, rgb(230, 20, 20));
        fillRect(sheet, 1500, 1700 - t, 2100, 1701 - t, rgb(230, 20, 20));
        fillRect(sheet, 1500 + t, 1200, 1501 + t, 1701, rgb(230, 20, 20));
        fillRect(sheet, 2100 - t, 1200, 2101 - t, 1701, rgb(230, 20, 20));
    }
    writeBmpFile(sheet, ui->config.path(QStringLiteral("map.bmp")).toStdString());
    ui->seams.openAnswers << ui->config.path(QStringLiteral("map.bmp"));
    mapWindow().openAction->trigger();
    const QPoint fill(1800, 1400);
    const QList<QPoint> vertices = {{1050, 1500}, {1650, 1560}, {2250, 1450}};
    // The handlers are called with sheet coordinates directly. A press and release at one point
    // stand for a click, and each vertex pair adds one joined segment.
    areaWindow().viewPressed({fill.x(), fill.y()});
    areaWindow().viewReleased({fill.x(), fill.y()});
    for (qsizetype i = 1; i < vertices.size(); ++i) {
        mapWindow().viewPressed({vertices[i - 1].x(), vertices[i - 1].y()});
        mapWindow().viewReleased({vertices[i].x(), vertices[i].y()});
    }
    // The net estimator here matches --estimator net on the tool.
    mapWindow().netDifferenceAction->trigger();
    mapWindow().recalculateButton->click();
    // The outline and its inside are 601 × 501 pixels of 635/120 m.
    QCOMPARE(mapWindow().areaBox->text(), QStringLiteral("843.1351"));

    // --whole-sheet is the tool's counterpart of measuring a sheet this size with these far-off
    // clicks.
    const QJsonObject printed = measured({QStringLiteral("--whole-sheet"), QStringLiteral("--estimate-elevation"),
                                          QStringLiteral("--estimator"), QStringLiteral("net")},
                                         fill, vertices);
    QCOMPARE(printed.value(QStringLiteral("area_ha")).toString(), mapWindow().areaBox->text());
    QCOMPARE(printed.value(QStringLiteral("elevation_m")).toString(), mapWindow().elevationBox->text());
    QCOMPARE(printed.value(QStringLiteral("slope_deg")).toString(), mapWindow().slopeBox->text());
    // estimates_m holds one result per estimator, under the estimator's name.
    QCOMPARE(printed.value(QStringLiteral("estimates_m")).toObject().value(QStringLiteral("net")).toString(),
             mapWindow().elevationBox->text());
    // No recalculation follows, so switching to the line-count estimator must by itself refresh
    // the elevation box to match the tool's lines estimate.
    mapWindow().lineCountAction->trigger();
    QCOMPARE(printed.value(QStringLiteral("estimates_m")).toObject().value(QStringLiteral("lines")).toString(),
             mapWindow().elevationBox->text());
}

// With a single test object, the main generated by QTEST_MAIN is enough.
QTEST_MAIN(MeasureCommandTest)
#include "test_measure_command.moc"
