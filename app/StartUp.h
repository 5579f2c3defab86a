#pragma once

// At the first start on a machine: the data root, its drive table and the
// Windows directory with the program's sample pictures. An existing table is
// left as it is; samples that a first start could not copy (a full disk) are
// copied at a later start.
void prepareDataRoot();
