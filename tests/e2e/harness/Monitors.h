#pragma once

#include "tests/e2e/harness/XServer.h"

#include <vector>

namespace e2e {

// Makes the X server's one screen several RandR and Xinerama monitors, left to right from x = 0 (Xvfb's
// own screens under Xinerama all lie at 0, 0). The screen must be as wide as the monitors together.
void splitIntoMonitors(const XServer& x, const std::vector<ScreenSize>& monitors);

} // namespace e2e
