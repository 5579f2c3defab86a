#include "app/StartUp.h"

#include "app/samples/SamplePictures.h"
#include "platform/files/DataRootSetup.h"

void prepareDataRoot()
{
    // The samples are read only when some are to be copied: every other start has its table and its samples.
    if (!platform::driveTableExists())
        platform::createDataRootIfMissing(app::samplePictures());
    else if (platform::samplesMissing())
        platform::copyMissingSamples(app::samplePictures());
}
