#pragma once

namespace platform {

// How a picture meets the screen: at its own size, centred (the old way), or, when larger than the screen, scaled
// down to fit it whole with its proportions kept. A smaller picture is never scaled up.
enum class PictureFit { Unscaled, FitToScreen };

} // namespace platform
