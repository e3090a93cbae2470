#pragma once

#include "raster/draw.h"
#include "raster/geometry.h"
#include "session/elevation_estimator.h"
#include "session/map_tools.h"
#include "windows/result_freshness.h"
#include "windows/workspace.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace tarvelo {

class ImageView;
class MemoBox;
class SheetView;
struct ViewActions;

// The map window: the view of the map raster with its tools, the measurement
// commands, the result boxes and the memo. src/windows/README.md lists where a user
// finds each control and command.
class MapWindow : public QMainWindow {
    Q_OBJECT
public:
    // The start mode is the workspace's: every start but a plain one enables the four
    // commands that are otherwise offered disabled.
    explicit MapWindow(Workspace& workspace, QWidget* parent = nullptr);

    const Pen& mapPen() const;
    MapTool toolMode() const;
    const QString& fileName() const { return fileName_; }

    // Commands. Each may throw; the controls run them through the one catching helper.
    void initialise();           // the window's creation: settings, a blank map, the point tool
    void endRun();               // closing the window: the settings written, the run ended
    void openMap();
    void openMapFile(const QString& path); // Open after its dialog; also a map named on the command line
    void saveMapAs();
    void saveMap();
    void saveMemo();
    void exitProgram();
    void thinLines();
    void thickenLines();
    void measureSlope();
    void measureArea();
    void estimateElevation();
    void cutMap();
    void copyMap();
    void pasteMap();
    void editSettings();
    void showUsage();
    void showVersion();
    void selectPointTool();
    void selectPenTool();
    void selectEraserTool();
    void clearPoints();
    void recalculate();
    void recordResults();
    void viewPressed(Point at);
    void viewMoved(Point at);
    void viewReleased(Point at);
    // The workbench's commands.
    void estimateLineCount();
    void estimateNetDifference();
    void calibrateScale();
    void undo();
    void redo();

    QMenu* fileMenu;
    QAction* openAction;
    QAction* saveAsAction;
    QAction* saveMemoAction;
    QAction* exitAction;
    QMenu* lineWidthMenu;
    QAction* thinAction;
    QAction* thickenAction;
    QMenu* calculateMenu;
    QAction* slopeAction;
    QAction* areaAction;
    QAction* elevationAction;
    QMenu* editMenu;
    QAction* cutAction;
    QAction* copyAction;
    QAction* pasteAction;
    QMenu* settingsMenu;
    QAction* editSettingsAction;
    QMenu* helpMenu;
    QAction* usageAction;
    QAction* versionAction;

    QToolBar* toolBar = nullptr;
    QAction* pointToolAction;
    QAction* penToolAction;
    QAction* eraserToolAction;
    QAction* clearPointsAction;
    QToolButton* openButton;
    QToolButton* pointToolButton;
    QToolButton* penToolButton;
    QToolButton* eraserToolButton;
    QToolButton* thickenButton;
    QToolButton* thinButton;
    QToolButton* clearPointsButton;

    QFrame* columnFrame;
    QLabel* elevationCaption;
    QLineEdit* elevationBox;
    QLabel* elevationUnit;
    QPushButton* recalculateButton;
    QLabel* areaCaption;
    QLineEdit* areaBox;
    QLabel* slopeCaption;
    QLineEdit* slopeBox;
    QPushButton* recordButton;
    QLabel* memoCaption;
    MemoBox* memo;

    // The map's view: a plain start's fixed image view in its scroll box, or the
    // workbench's sheet view; the other is null.
    QScrollArea* scrollBox = nullptr;
    ImageView* view = nullptr;
    SheetView* sheetView = nullptr;

    // The workbench's additions; null in other starts.
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QAction* lineCountAction = nullptr;
    QAction* netDifferenceAction = nullptr;
    QAction* calibrateAction = nullptr;
    QMenu* viewMenu = nullptr;
    ViewActions* viewActions = nullptr;
    QLabel* positionLabel = nullptr;
    QLabel* zoomLabel = nullptr;
    QLabel* segmentsLabel = nullptr;
    QLabel* lengthLabel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createLeftColumn(QWidget* client);
    void selectTool(MapTool tool);
    void estimate(ElevationEstimator estimator);
    std::string elevationTyped() const;
    void createWorkbench();
    void createStatusLine();
    void showPointer(Point at);
    void showPolylineStatus();
    void showZoom(double zoom);
    void calibrateFrom(double pixels);
    ResultInputs resultInputs() const;
    void refreshResultMarks();
    void noteAreaResult();
    void noteSlopeResult();

    Workspace& workspace_;
    Session& session_;
    const StartMode mode_;
    QWidget* client_ = nullptr;
    QString fileName_;
    // The tool to go back to after a calibration drag.
    MapTool toolBeforeCalibration_ = MapTool::Points;
    std::unique_ptr<ResultFreshness> freshness_;
};

} // namespace tarvelo
