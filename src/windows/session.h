#pragma once

#include "windows/document.h"

#include <QObject>

namespace tarvelo {

class TForm1;
class TForm3;
class TForm4;

// What lives for the whole run: the document and the three windows that show and
// edit it. A command that changes a raster says so here, and the view of that
// raster repaints; no window repaints another.
class Session : public QObject {
    Q_OBJECT
public:
    Document document;
    TForm1* Form1 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;

signals:
    void mapChanged();
    void areaChanged();
};

} // namespace tarvelo
