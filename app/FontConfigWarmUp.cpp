#include "app/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

// FcInit keeps what it loads as the current configuration, the one Qt's font
// database takes; a failure here is Qt's to meet and report the same way later.
FontConfigWarmUp::FontConfigWarmUp() : loading_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() { wait(); }

void FontConfigWarmUp::wait()
{
    if (loading_.joinable())
        loading_.join();
}
