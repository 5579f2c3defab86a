// The saver run's options: which arguments they take, what they override, and what they refuse.
#include "app/SaverOptions.h"
#include "tests/files/DriveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The overrides set, in one line, for the tables.
std::string shown(const settings::SettingsOverrides& overrides)
{
    // While this is still empty the next entry gets no leading space, so the line begins with the
    // first override set.
    std::string text;
    // An override counts as set even when it holds false: "-no-fill" shows as "fill=0", while one
    // that no argument named adds nothing.
    const auto add = [&text](const char* name, const auto& value) {
        if (!value)
            return;
        text += text.empty() ? "" : " ";
        text += name;
        text += "=";
        // The branch is chosen at compile time because the overrides differ in type and
        // std::to_string takes no string; a flag comes out as 1 or 0.
        if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, std::string>)
            text += *value;
        else
            text += std::to_string(*value);
    };
    // This order is fixed, whatever the order of the arguments, so the expected texts in the table
    // must follow it.
    add("fit", overrides.fit);
    add("fill", overrides.fill);
    add("shuffle", overrides.shuffle);
    add("subfolders", overrides.subfolders);
    add("caption", overrides.caption);
    add("everyMonitor", overrides.everyMonitor);
    add("fade", overrides.fade);
    add("delay", overrides.delay);
    add("mask", overrides.mask);
    add("path", overrides.path);
    return text;
}

// The brackets keep the borders visible in a failure message: {"-delay", ""} gives "[-delay][]",
// where an empty argument could otherwise be missed.
std::string joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const auto& argument : arguments)
        text += "[" + argument + "]";
    return text;
}

// Comparing the whole line also catches an override that should not have been set, since shown()
// would add it.
TEST(SaverOptions, TakenAfterTheTargetInAnyOrderAndTheLastOneWins)
{
    // Setting fit either way also puts fill to 0, while fill leaves fit as it was. So "-no-fit"
    // then "-fill" ends as fit=0 fill=1, and the other way round as fit=0 fill=0. A mask is
    // brought to pattern form, "jpg, png" to "*.jpg;*.png".
    const struct {
        std::vector<std::string> arguments;
        const char* overrides;
    } cases[] = {
        {{}, ""},
        {{"-root", "-shuffle", "-mask", "*.jpg"}, "shuffle=1 mask=*.jpg"},
        {{"-window-id", "0x1a00007", "--no-fit", "--fill"}, "fit=0 fill=1"},
        // Each size is one option: fitting or as they are is not filling; the last one wins.
        {{"-fit"}, "fit=1 fill=0"},
        {{"-fill", "-no-fit"}, "fit=0 fill=0"},
        {{"-fill", "-fit"}, "fit=1 fill=0"},
        {{"-fit", "-fill"}, "fit=1 fill=1"},
        {{"-no-fill"}, "fill=0"},
        {{"--window-id=7", "-shuffle", "-no-subfolders", "--caption", "-every-monitor"},
         "shuffle=1 subfolders=0 caption=1 everyMonitor=1"},
        {{"-shuffle", "/s"}, "shuffle=1"},
        {{"-fade", "0", "-delay=120", "--mask=jpg, png"}, "fade=0 delay=120 mask=*.jpg;*.png"},
        {{"--fade=5000", "-delay", "1"}, "fade=5000 delay=1"},
        {{"-caption", "-no-caption", "-mask", "bmp", "-mask", ".gif"}, "caption=0 mask=*.gif"},
        {{"-folder", "C:\\Fotky"}, "path=C:\\Fotky"},
        {{"-folder", "/tmp", "-folder", "h:\\x"}, "path=h:\\x"},
        // Everything else is left alone, as the old program left every argument but the first.
        {{"/s", "--help", "-h", "-fitt", "fit", "-no-fade", "-", "--"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(readSaverOptions(c.arguments).overrides), c.overrides) << joined(c.arguments);
}

TEST(SaverOptions, AMissingOrWrongValueIsOneLine)
{
    // The message names the option as it was typed, with one dash or two. The numbers sit just
    // outside each range (5001, 0, 121), and 99999999999, too large for 32 bits, must get the same
    // answer as any other wrong number.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"-root", "-fade"}, "-fade needs a value"},
        {{"--delay"}, "--delay needs a value"},
        {{"-mask"}, "-mask needs a value"},
        {{"-fade", "5001"}, "-fade: \"5001\" is no number of milliseconds from 0 to 5000"},
        {{"-fade", "-1"}, "-fade: \"-1\" is no number of milliseconds from 0 to 5000"},
        {{"-fade=1.5"}, "-fade: \"1.5\" is no number of milliseconds from 0 to 5000"},
        {{"-fade", "+5"}, "-fade: \"+5\" is no number of milliseconds from 0 to 5000"},
        {{"-fade", "99999999999"}, "-fade: \"99999999999\" is no number of milliseconds from 0 to 5000"},
        {{"-delay", "0"}, "-delay: \"0\" is no number of seconds from 1 to 120"},
        {{"--delay=121"}, "--delay: \"121\" is no number of seconds from 1 to 120"},
        {{"-delay", ""}, "-delay: \"\" is no number of seconds from 1 to 120"},
        {{"-mask", " ;, "}, "-mask: \" ;, \" names no pattern"},
        {{"-folder", ""}, "-folder needs a folder"},
        {{"-fit=1"}, "-fit takes no value"},
        {{"--no-caption=0"}, "--no-caption takes no value"},
    };
    // The text matters as well as the type, so the exception is caught and compared; a row that
    // throws nothing is recorded and the loop goes on.
    for (const auto& c : cases) {
        try {
            readSaverOptions(c.arguments);
            ADD_FAILURE() << joined(c.arguments) << " was taken";
        } catch (const SaverOptionError& error) {
            EXPECT_STREQ(error.what(), c.message) << joined(c.arguments);
        }
    }
}

// A suite of its own, as googletest allows one fixture class per suite name and SaverOptions
// already uses plain TEST.
class SaverOptionsFolder : public files_test::DriveFixture {};

// Two steps: reading the arguments only notes the host folder, and resolveOverrides turns it into
// a path with the help of the drives. A translated folder comes out in lower case, a drive-letter
// one as typed.
TEST_F(SaverOptionsFolder, AHostFolderBecomesTheDialogsDriveLetterForm)
{
    makeFolder(driveD() / "Fotky" / "Léto");
    const SaverOptions options = readSaverOptions({"-folder", (driveD() / "Fotky" / "Léto").string()});
    // No path yet: readSaverOptions is given no drives to translate with.
    EXPECT_FALSE(options.overrides.path);
    EXPECT_EQ(resolveOverrides(options, system()).path, "d:\\fotky\\léto");

    // A relative one is the current folder's (C:\ here).
    makeFolder(driveC() / "Pics");
    EXPECT_EQ(resolveOverrides(readSaverOptions({"-folder", "Pics"}), system()).path, "c:\\pics");

    // A drive-letter one after it wins, as it is.
    EXPECT_EQ(resolveOverrides(readSaverOptions({"-folder", "/srv", "-folder", "E:\\X"}), system()).path, "E:\\X");
}

TEST_F(SaverOptionsFolder, AHostFolderNoDriveHoldsIsRefused)
{
    // Read outside the try block: the arguments themselves are acceptable, and only resolving them
    // may refuse the folder.
    const SaverOptions options = readSaverOptions({"-fit", "-folder", "/srv/fotky"});
    try {
        resolveOverrides(options, system());
        ADD_FAILURE() << "a folder outside every drive was taken";
    } catch (const SaverOptionError& error) {
        EXPECT_STREQ(error.what(), "-folder: no drive holds \"/srv/fotky\"");
    }
}

} // namespace
