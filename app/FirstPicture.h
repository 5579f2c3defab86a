#pragma once

#include "app/SaverOptions.h"
#include "saver/EarlyShow.h"

#include <QSize>

#include <functional>
#include <optional>

// Reads the settings, lists the folder (as FileListing::choose does, in the show handler's way) and decodes the
// first picture for a screen of that size, on a thread of its own that is never waited for by the caller; the
// thread is left to the process's end if a share holds it. Nothing is made at a first start (the data root and its
// samples come later) and no picture without a screen size or of a kind that needs Qt to draw; in shuffled order
// the seed is drawn here and the show shuffles with it.
// The run's options win over the settings file as in the show handler.
EarlyShowResult startEarlyShow(std::optional<QSize> screen, const SaverOptions& options);
// The same, the screen's size asked for on the thread itself (a compositor's answer need not hold up Qt's start).
EarlyShowResult startEarlyShow(std::function<std::optional<QSize>()> screenSize, const SaverOptions& options);
