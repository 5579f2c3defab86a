#pragma once

// The data root with the sample pictures at the first start on a machine
// (createDataRootIfMissing); samples it could not copy come at a later start.
void prepareDataRoot();
