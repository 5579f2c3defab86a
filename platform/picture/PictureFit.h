#pragma once

namespace platform {

// How a picture meets the screen: at its own size, centred (the old way); or, when larger than the screen, scaled
// down to fit it whole with its proportions kept, a smaller picture never scaled up; or scaled up or down with its
// proportions kept until it covers the whole screen, the overflow cut off evenly on both sides.
enum class PictureFit { Unscaled, FitToScreen, FillScreen };

} // namespace platform
