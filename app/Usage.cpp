/*
 * Builds the texts that main writes to standard output before it looks for a display, so help and
 * version work without one. Both contain the program name they are given and end with their own
 * newline, as the caller adds none. SCREENSA_VERSION has to be a string literal, since the
 * compiler joins it to the literals beside it.
 */
#include "app/Usage.h"

// The version is the CMake project's (SCREENSA_VERSION), the one setting it is kept in.
std::string versionText(std::string_view program) { return std::string(program) + " " SCREENSA_VERSION "\n"; }

// Apart from the name the text is fixed and nothing ties it to the code: a change to the fade
// range, the settings keys or main's exit codes has to be repeated here by hand.
std::string usageText(std::string_view program)
{
    // A string_view cannot be added to a literal with +, so the name is copied first. "Usage: " +
    // name then makes a std::string that the rest is appended to; the adjacent literals after the
    // first line are one literal already.
    const std::string name(program);
    return "Usage: " + name + " [/s | /c | -root | -window-id ID | --help | --version]\n" +
           "A picture-slideshow screen saver for X11. Only the first argument counts.\n"
           "\n"
           "  /s                run the saver full-screen, as with no argument or any\n"
           "                    other; a key or the fourth mouse movement ends it\n"
           "  /c, /C            open the settings dialog\n"
           "  -root, --root     run the saver on the root window, or in the window that\n"
           "                    XSCREENSAVER_WINDOW names (as XScreenSaver starts it)\n"
           "  -window-id ID, --window-id ID, --window-id=ID\n"
           "                    run the saver in the X window ID (0x1a00007 or decimal),\n"
           "                    as a screen-saver daemon or a preview hands it over\n"
           "  --help            print this text\n"
           "  --version         print the version\n"
           "\n"
           "SIGTERM, SIGINT or SIGHUP end a saver run with exit status 0. Exit status 1:\n"
           "no display, no window with that ID, or a window that could not be made;\n"
           "2: an ID that is no window id.\n"
           "Settings: $XDG_DATA_HOME/screensa/drive_c/WINDOWS/VAZOVOZ.INI (by default\n"
           "under ~/.local/share); see screensa(6). Optional keys of its [Setup], which\n"
           "the settings dialog keeps as they are:\n"
           "  Mask=*.jpg;*.png  the pictures listed (default *.BMP; a Path with its own\n"
           "                    mask wins)\n"
           "  Fit=1             scale pictures larger than the screen down to fit it\n"
           "  Shuffle=1         a random order, each picture once per round\n"
           "  Subfolders=1      the pictures of every folder below the picture folder too\n"
           "  Fade=1500         fade each new picture in over this many milliseconds\n"
           "                    (0 to 5000)\n"
           "  Fill=1            scale every picture to cover the screen, cut evenly\n"
           "  EveryMonitor=1    pictures of their own on every monitor\n"
           "  Caption=1         the file name and the photo's date taken, bottom left\n";
}
