// The main window's scale list and status bar follow the calibration in force.
#include "app/scalepanel.h"
#include "app/tform1.h"

using namespace mensorix;

void TForm1::showCalibrationInForce()
{
    m_scalePanel->showCalibrationInForce(m_scaleInForce);
}
