// The description of the display appended to the report log once the
// window is shown.
#pragma once

#include <string>

// Appends the report. 1 when the report log could be opened, else 0.
int WriteDisplayReport();
// The lines of the report for a mode, a colour depth and the renderer in use.
std::string FormatDisplayReport(int windowed, int colorBits);
