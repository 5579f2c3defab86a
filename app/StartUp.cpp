#include "app/StartUp.h"

#include "app/samples/SamplePictures.h"
#include "platform/files/DataRootSetup.h"

void prepareDataRoot() { platform::createDataRootIfMissing(app::samplePictures()); }
