#pragma once

#include "app/measurement_settings.h"
#include "raster/polyline.h"

namespace tarvelo {

class TForm1;
class TForm3;
class TForm4;

// What lives for the whole run and every window may reach: the settings, the
// designated polyline and the three windows.
struct Session {
    MeasurementSettings settings;
    DesignatedPolyline polyline;
    TForm1* Form1 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
};

} // namespace tarvelo
