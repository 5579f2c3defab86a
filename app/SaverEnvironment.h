#pragma once

// Leaves out two costly parts of Qt's start-up, for this process and before QApplication: the input method
// (QT_IM_MODULE=none unless the user chose one; every key ends the run, no text is taken) and the session manager
// (SESSION_MANAGER dropped: a daemon starts a saver, no session restores it).
void setSaverEnvironment();
