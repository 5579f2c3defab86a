#pragma once

#include "platform/picture/PictureFit.h"
#include "platform/picture/PixelWindow.h"

namespace platform {

// How a stored picture is turned to be seen: the EXIF orientation values 1 to 8 (1: as stored).
enum class Orientation {
    Normal = 1,
    MirrorAcross,
    Turn180,
    MirrorDown,
    Transpose,
    TurnRight, // stored rows become columns, the first on the right
    Transverse,
    TurnLeft,
};

// Whether the orientation swaps width and height.
bool swapsSides(Orientation orientation);

// A photo as its header describes it: the stored size and how to turn it.
struct PhotoShape {
    int width = 0;
    int height = 0;
    Orientation orientation = Orientation::Normal;
};

// What part of a photo to decode, at what size, and where it goes.
struct PhotoPlan {
    int pictureWidth = 0; // the picture as shown: turned, and scaled when fitted or filled
    int pictureHeight = 0;
    PixelRect visible; // the part decoded, in shown picture pixels
    PixelRect source;  // the same part in stored pixels, before any scaling
    int outWidth = 0;  // the decoded part's size, still as stored (not turned)
    int outHeight = 0;
    Orientation orientation = Orientation::Normal;

    bool scales() const { return outWidth != source.width || outHeight != source.height; }
    bool scalesUp() const { return outWidth > source.width || outHeight > source.height; }
};

// The size a picture takes when fitted to a screen: a larger one scaled down to fit it whole, keeping its
// proportions (each side at least 1 pixel); a smaller one as it is.
PixelRect fittedSize(int width, int height, int screenWidth, int screenHeight);

// The size a picture takes when it fills a screen: scaled up or down, keeping its proportions, until it covers the
// screen; the side that overflows rounded and held to largestFilledSide.
PixelRect filledSize(int width, int height, int screenWidth, int screenHeight);

// Unscaled: the part a screen shows of the turned picture centred on it.
// Fitted: the whole picture at its fitted size.
// Filled: the screen-sized part, centred as an unscaled picture is, of the picture at its filled size; the source is
// the stored part that maps onto it, so only that part is decoded and scaled.
PhotoPlan planPhoto(const PhotoShape& shape, int screenWidth, int screenHeight, PictureFit fit);

} // namespace platform
