#include "app/StartUp.h"

#include "app/samples/SamplePictures.h"
#include "platform/files/DataRootSetup.h"

void prepareDataRoot()
{
    // The samples are read only for a first start: every other start has its table.
    if (!platform::driveTableExists())
        platform::createDataRootIfMissing(app::samplePictures());
}
