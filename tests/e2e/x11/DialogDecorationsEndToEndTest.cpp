#include "tests/e2e/harness/SaverRun.h"
#include "tests/e2e/harness/WindowReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

const char* const SetupCaption = "Glimův screensaver - konfigurace";
const char* const AboutCaption = "Autor";
const char* const ChooserCaption = "Zadejte cestu k obrázkům";

// The Motif hints: flags (functions and decorations given), functions (move
// only), decorations (border and caption bar only).
const std::vector<unsigned long> CaptionAndBorderOnly{0x3, 0x4, 0xA};

// What the three dialogs of a set-up run ("/c") tell the window manager, read
// back from the X server, on a bare server and under openbox.
class DialogDecorationsEndToEnd : public ::testing::Test {
protected:
    unsigned long waitWindow(const char* caption)
    {
        unsigned long window = 0;
        run.x().waitFor([&] { return (window = windows.find(caption)) != 0; }, 20s);
        return window;
    }

    bool waitGone(unsigned long window)
    {
        return run.x().waitFor([&] { return !windows.viewable(window); }, 20s);
    }

    // A left click at a point of a window's client area. The press goes to
    // whatever is on top there, so the window must show there first: openbox
    // brings a minimised window back as a growing caption bar, and drops a
    // press on it until the whole window is back.
    void click(unsigned long window, int x, int y)
    {
        EXPECT_TRUE(run.x().waitFor([&] { return windows.onTopAt(window, x, y); }, 20s))
            << "the window is not on top where it is clicked";
        run.x().xdotool(
            {"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y), "click", "1"});
    }

    void expectDialogHints(unsigned long window, const char* name)
    {
        auto motif = windows.cardinals(window, "_MOTIF_WM_HINTS");
        motif.resize(std::min<std::size_t>(motif.size(), 3));
        EXPECT_EQ(motif, CaptionAndBorderOnly) << name;
        const auto types = windows.atoms(window, "_NET_WM_WINDOW_TYPE");
        ASSERT_FALSE(types.empty()) << name;
        EXPECT_EQ(types.front(), "_NET_WM_WINDOW_TYPE_DIALOG") << name;
        if (!run.x().hasWindowManager())
            return;
        // openbox leaves the buttons for minimising and closing on every
        // window with a caption bar whatever the hints say (the program
        // answers those itself); it does take away resizing and maximising.
        // A window manager that follows the hints, such as fluxbox, takes
        // every button away and leaves the caption bar.
        std::vector<const char*> refused{"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                         "_NET_WM_ACTION_MAXIMIZE_VERT"};
        if (run.x().windowManagerName() != "openbox")
            refused.insert(refused.end(), {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE"});
        const auto allowed = windows.atoms(window, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_FALSE(allowed.empty()) << name << ": the window manager did not manage the window";
        for (const char* action : refused)
            EXPECT_EQ(std::count(allowed.begin(), allowed.end(), action), 0) << name << " allows " << action;
    }

    void endSetupRun(unsigned long setup)
    {
        click(setup, 200 + 44, 152 + 12); // "Storno"
        const auto code = run.process().waitForExit(20s);
        ASSERT_TRUE(code) << "the program did not end";
        EXPECT_EQ(*code, 0);
    }

    e2e::SaverRun run;
    e2e::WindowReader windows{run.x().display()};
};

TEST_F(DialogDecorationsEndToEnd, EachDialogAsksForACaptionBarOnlyAndStandsOverTheDialogThatOpenedIt)
{
    run.start({"/c"});
    const unsigned long setup = waitWindow(SetupCaption);
    ASSERT_NE(setup, 0u) << "the settings dialog did not come up";
    expectDialogHints(setup, "settings dialog");

    click(setup, 8 + 44, 152 + 12); // "Informace..."
    const unsigned long about = waitWindow(AboutCaption);
    ASSERT_NE(about, 0u) << "the About box did not come up";
    expectDialogHints(about, "About box");
    EXPECT_EQ(windows.transientFor(about), setup) << "the About box is not transient for the settings dialog";
    click(about, 104 + 44, 168 + 12); // "OK"
    ASSERT_TRUE(waitGone(about));

    click(setup, 8 + 52, 64 + 8); // "Nalistovat..."
    const unsigned long chooser = waitWindow(ChooserCaption);
    ASSERT_NE(chooser, 0u) << "the folder chooser did not come up";
    expectDialogHints(chooser, "folder chooser");
    EXPECT_EQ(windows.transientFor(chooser), setup) << "the chooser is not transient for the settings dialog";
    click(chooser, 216 + 44, 144 + 12); // "Storno"
    ASSERT_TRUE(waitGone(chooser));
    endSetupRun(setup);
}

TEST_F(DialogDecorationsEndToEnd, MinimisingTheFolderChooserLeavesItAndTheSettingsDialogOnTheScreen)
{
    run.start({"/c"});
    const unsigned long setup = waitWindow(SetupCaption);
    ASSERT_NE(setup, 0u) << "the settings dialog did not come up";
    click(setup, 8 + 52, 64 + 8); // "Nalistovat..."
    const unsigned long chooser = waitWindow(ChooserCaption);
    ASSERT_NE(chooser, 0u) << "the folder chooser did not come up";

    windows.watchMapping(chooser);
    windows.minimise(chooser);
    // A window manager unmaps a minimised window (openbox with the window it
    // is transient for), then the program must have the chooser back.
    // Without one, nothing minimises at all.
    if (run.x().hasWindowManager()) {
        EXPECT_TRUE(run.x().waitFor([&] { return windows.mappingSeen(chooser).unmapped; }, 20s))
            << "the window manager did not minimise the chooser";
        EXPECT_TRUE(run.x().waitFor([&] { return windows.mappingSeen(chooser).mappedBack; }, 20s))
            << "the chooser stayed minimised";
    }
    EXPECT_TRUE(run.x().waitFor([&] { return windows.viewable(chooser) && windows.viewable(setup); }, 20s))
        << "the chooser or the settings dialog stayed minimised";

    // Both are still answerable: "Storno" closes the chooser, then the settings dialog.
    click(chooser, 216 + 44, 144 + 12);
    ASSERT_TRUE(waitGone(chooser)) << "the chooser did not answer";
    endSetupRun(setup);
}

} // namespace
