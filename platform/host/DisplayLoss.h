#pragma once

namespace platform {

// The exit code of a run whose display (X server, Wayland compositor) went away: its session has ended,
// no failure of the program's, and idle launchers and daemons read a non-zero code as one.
inline constexpr int displayGoneExitCode = 0;

// Ends the program at once, from any thread: one line on the error stream ("screensa: the display went away"), then
// displayGoneExitCode. Nothing is saved at the end of a run, so nothing is left half done.
[[noreturn]] void endForGoneDisplay();

// From here on Qt's own end for a connection that broke (its warning, then exit code 1) ends the program through
// endForGoneDisplay() instead. Qt's other messages go to the error stream as Qt writes them.
void catchGoneDisplay();

} // namespace platform
