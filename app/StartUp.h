#pragma once

// At the first start on a machine: the data root, its drive table and the
// Windows directory with the program's sample pictures. An existing table is
// left as it is.
void prepareDataRoot();
