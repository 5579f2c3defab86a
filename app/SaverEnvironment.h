#pragma once

// A saver run takes no text and is no session's client, so two parts of Qt's
// start-up that cost time on the way to the first picture are left out, for
// this process only and before QApplication is made:
// - the input method (QT_IM_MODULE=none, unless the user has chosen one):
//   the saver window takes no text, every key simply ends the run;
// - the session manager (SESSION_MANAGER is dropped): a screen saver is
//   started by a daemon or an idle launcher, never restored by the session.
void setSaverEnvironment();
