/*
 * Checks the profile rules on strings in memory, with no file involved. Tables of named cases feed
 * parameterised tests: read cases compare an optional value, write cases compare the whole
 * resulting text and then read the value back, and storable cases compare a yes or no. The last
 * group applies writes to random, malformed and very large texts, where the exact result is not
 * spelled out but the written value must be found again.
 */
#include "platform/base/ProfileText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace std::string_literals;
using platform::findProfileValue;
using platform::withProfileValue;

// expected tells a missing key (nullopt) from a key whose value is empty (""). The texts are
// std::string so that a case can hold NUL bytes, which needs the s suffix on its literal.
struct ReadCase {
    const char* name;
    std::string text;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

// GoogleTest prints a parameter through this operator. The suites are instantiated without a name
// generator, so test names carry only an index and this label tells which case failed.
std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }

class ProfileReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadTest, FindsTheValueByTheProfileRules)
{
    const ReadCase& c = GetParam();
    const std::optional<std::string_view> found = findProfileValue(c.text, c.section, c.key);
    // Ends the test on a mismatch, so that below both optionals hold a value whenever found does.
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
        EXPECT_EQ(*found, *c.expected);
    }
}

// As long as a key argument may be before it is cut. LongName + "xyz" has 130 characters, is cut
// to 127 and matches a file key of 127. A file key of 128 is not cut, so even an argument spelled
// the same misses it.
const std::string LongName(127, 'k');

// CR LF counts as one line end, while a lone CR or a lone LF ends a line by itself, and one text
// may mix them. In "\n\r" the LF therefore ends the header and the CR ends an empty line, which
// does not close the section.
INSTANTIATE_TEST_SUITE_P(LineEnds, ProfileReadTest,
                         testing::Values(ReadCase{"CrLf", "[Setup]\r\nDelay=10\r\n", "Setup", "Delay", "10"},
                                         ReadCase{"Lf", "[Setup]\nDelay=10\n", "Setup", "Delay", "10"},
                                         ReadCase{"Cr", "[Setup]\rDelay=10\r", "Setup", "Delay", "10"},
                                         ReadCase{"Mixed", "[A]\r\na=1\r[Setup]\nx=0\r\nDelay=10", "Setup", "Delay",
                                                  "10"},
                                         ReadCase{"NoFinalLineEnd", "[Setup]\r\nDelay=10", "Setup", "Delay", "10"},
                                         ReadCase{"LfCrIsTwoLineEnds", "[Setup]\n\rDelay=10", "Setup", "Delay", "10"}));

// A header name runs to the first ']' or to the end of the line and loses its outer blanks, so "[
// ]" is the empty name. That name still does not cover keys ahead of the first header. Only the
// first section of a name is searched: Delay under the later [SETUP] stays unfound. Case is
// ignored for accented letters too, but the lone bytes C3 and E3 are not complete UTF-8
// characters, so neither counts as the other's capital.
INSTANTIATE_TEST_SUITE_P(
    Sections, ProfileReadTest,
    testing::Values(ReadCase{"SectionIgnoresCase", "[sETUP]\nDelay=1", "Setup", "Delay", "1"},
                    ReadCase{"IndentedHeader", " \t[Setup]\nDelay=1", "Setup", "Delay", "1"},
                    ReadCase{"BlanksInsideBrackets", "[ \tSetup \t]\nDelay=1", "Setup", "Delay", "1"},
                    ReadCase{"RestOfHeaderIgnored", "[Setup] ; old [x]\nDelay=1", "Setup", "Delay", "1"},
                    ReadCase{"HeaderWithoutBracket", "[Setup  \nDelay=1", "Setup", "Delay", "1"},
                    ReadCase{"InnerBlanksCount", "[Set up]\nDelay=1", "Setup", "Delay", std::nullopt},
                    ReadCase{"EmptySectionName", "[]\nDelay=1", "", "Delay", "1"},
                    ReadCase{"BlankSectionName", "[  ]\nDelay=1", " ", "Delay", "1"},
                    ReadCase{"KeysBeforeFirstHeaderInNoSection", "Delay=1\n[Setup]\n", "Setup", "Delay", std::nullopt},
                    ReadCase{"KeysBeforeFirstHeaderNotInEmptySection", "Delay=1\n[Setup]\n", "", "Delay", std::nullopt},
                    ReadCase{"OnlyFirstSectionOfAName", "[Setup]\na=1\n[Other]\n[SETUP]\nDelay=2", "Setup", "Delay",
                             std::nullopt},
                    ReadCase{"NextHeaderEndsSection", "[Setup]\n[Other]\nDelay=2", "Setup", "Delay", std::nullopt},
                    ReadCase{"MissingSection", "[Other]\nDelay=2", "Setup", "Delay", std::nullopt},
                    ReadCase{"ArgumentLosesBlanks", "[Setup]\nDelay=3", "  Setup \t", " Delay ", "3"},
                    ReadCase{"CzechLettersIgnoreCase", "[Nastaven\u00ed]\nKl\u00ed\u010d=4", "NASTAVEN\u00cd",
                             "KL\u00cd\u010c", "4"},
                    ReadCase{"StrayBytesAreNoLetters", "[\xc3]\nk=4", "\xe3", "k", std::nullopt}));

// A line splits at its first '=', so "k==a=b" gives "=a=b". Outer blanks go first, then at most
// one matching pair of quotes, which is why the blanks inside "\" a b \"" survive and "\"\"x\"\""
// becomes "\"x\"". A semicolon starts a comment only as the first character after any blanks. A
// NUL cuts a value short, yet a NUL in a file key prevents the match instead of shortening the
// key.
INSTANTIATE_TEST_SUITE_P(
    Keys, ProfileReadTest,
    testing::Values(ReadCase{"KeyIgnoresCase", "[Setup]\nDELAY=5", "Setup", "delay", "5"},
                    ReadCase{"BlanksAroundKeyAndValue", "[Setup]\n \tDelay \t= \t7 \t", "Setup", "Delay", "7"},
                    ReadCase{"InnerBlanksKept", "[Setup]\nPath= c:\\my  pics ", "Setup", "Path", "c:\\my  pics"},
                    ReadCase{"EmptyValueIsNotMissing", "[Setup]\nPath=", "Setup", "Path", ""},
                    ReadCase{"BlankValueIsEmpty", "[Setup]\nPath=  \t", "Setup", "Path", ""},
                    ReadCase{"FirstKeyLineWins", "[Setup]\nDelay=1\ndelay=2", "Setup", "Delay", "1"},
                    ReadCase{"LineWithoutEqualsIsNoKey", "[Setup]\nDelay\nDelay=2", "Setup", "Delay", "2"},
                    ReadCase{"CommentLine", "[Setup]\n;Delay=1\nDelay=2", "Setup", "Delay", "2"},
                    ReadCase{"IndentedComment", "[Setup]\n  ; Delay=1", "Setup", "Delay", std::nullopt},
                    ReadCase{"NoInlineComments", "[Setup]\nPath=a;b #c", "Setup", "Path", "a;b #c"},
                    ReadCase{"SecondEqualsIsData", "[Setup]\nk==a=b", "Setup", "k", "=a=b"},
                    ReadCase{"EmptyKey", "[Setup]\n=v", "Setup", "", "v"},
                    ReadCase{"DoubleQuotes", "[Setup]\nPath=\" a b \"", "Setup", "Path", " a b "},
                    ReadCase{"SingleQuotes", "[Setup]\nPath='x'", "Setup", "Path", "x"},
                    ReadCase{"EmptyQuotes", "[Setup]\nPath=\"\"", "Setup", "Path", ""},
                    ReadCase{"UnmatchedQuotes", "[Setup]\nPath=\"x'", "Setup", "Path", "\"x'"},
                    ReadCase{"OneQuote", "[Setup]\nPath=\"", "Setup", "Path", "\""},
                    ReadCase{"OnlyOnePairGoes", "[Setup]\nPath=\"\"x\"\"", "Setup", "Path", "\"x\""},
                    ReadCase{"NulEndsValue", "[Setup]\nPath=ab\0cd"s, "Setup", "Path", "ab"},
                    ReadCase{"NulInKeyDoesNotMatch", "[Setup]\nPa\0th=1"s, "Setup", "Pa", std::nullopt},
                    ReadCase{"KeyArgumentCutTo127", "[S]\n" + LongName + "=1", "S", LongName + "xyz", "1"},
                    ReadCase{"LongerFileKeyNeverMatches", "[S]\n" + LongName + "x=1", "S", LongName + "x",
                             std::nullopt}));

// Some editors start a UTF-8 file with a byte-order mark.
const std::string Bom = "\xef\xbb\xbf";

// One complete mark at the very start is skipped, before any blanks. A second mark, one on a later
// line or only two of its three bytes stays as text, so that line does not begin with '[' and
// Setup is never opened.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderMark, ProfileReadTest,
    testing::Values(ReadCase{"BeforeTheFirstHeader", Bom + "[Setup]\r\nDelay=10\r\n", "Setup", "Delay", "10"},
                    ReadCase{"BeforeBlanksAndTheHeader", Bom + " \t[Setup]\nDelay=10", "Setup", "Delay", "10"},
                    ReadCase{"BeforeAKeyInNoSection", Bom + "Delay=1\n[Setup]\n", "", "Delay", std::nullopt},
                    ReadCase{"OnlyAtTheStart", "[A]\n" + Bom + "[Setup]\nDelay=1", "Setup", "Delay", std::nullopt},
                    ReadCase{"OnlyOneSkipped", Bom + Bom + "[Setup]\nDelay=1", "Setup", "Delay", std::nullopt},
                    ReadCase{"PartOfAMarkIsText", "\xef\xbb[Setup]\nDelay=1", "Setup", "Delay", std::nullopt}));

// before and after are whole file texts, so a case also fixes what must stay untouched around the
// changed line.
struct WriteCase {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

std::ostream& operator<<(std::ostream& out, const WriteCase& c) { return out << c.name; }

class ProfileWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesOnlyTheKeyLine)
{
    const WriteCase& c = GetParam();
    const std::string after = withProfileValue(c.before, c.section, c.key, c.value);
    EXPECT_EQ(after, c.after);
    // Reads back with the untrimmed arguments of the case. A value in this table must therefore
    // survive reading unchanged, without a NUL, outer blanks or a matching pair of quotes around
    // it.
    EXPECT_EQ(findProfileValue(after, c.section, c.key), std::optional<std::string_view>(c.value));
}

// Replacing keeps the key's spelling, the blanks before the value and the line end, but drops
// blanks after the old value: "DELAY = 5  " becomes "DELAY = 10". A new key goes after the last
// key line of its section, ahead of trailing comments and empty lines, or straight after the
// header if there is no key. It goes into the first section of that name, the one reads search.
// Added lines end in CR LF even in an LF file, and a last line without an end gets one, or the new
// text would run on from it.
INSTANTIATE_TEST_SUITE_P(
    Writes, ProfileWriteTest,
    testing::Values(
        WriteCase{"NewFile", "", "Setup", "Delay", "10", "[Setup]\r\nDelay=10\r\n"},
        WriteCase{"ReplaceKeepsSpellingBlanksAndLineEnd", "[setup]\nDELAY = 5  \nPath=x\n", "Setup", "Delay", "10",
                  "[setup]\nDELAY = 10\nPath=x\n"},
        WriteCase{"ReplaceQuotedValue", "[S]\r\na=\"old\"\r\n", "S", "a", "new", "[S]\r\na=new\r\n"},
        WriteCase{"ReplaceWithEmpty", "[S]\r\na=old\r\n", "S", "a", "", "[S]\r\na=\r\n"},
        WriteCase{"ReplaceOnlyFirstOfTwo", "[S]\na=1\na=2\n", "S", "a", "9", "[S]\na=9\na=2\n"},
        WriteCase{"CrOnlyFile", "[S]\ra=1\r", "S", "a", "2", "[S]\ra=2\r"},
        WriteCase{"AddAfterLastKeyLine", "[S]\na=1\n; note\n\n[T]\nb=2\n", "S", "k", "v",
                  "[S]\na=1\nk=v\r\n; note\n\n[T]\nb=2\n"},
        WriteCase{"AddToSectionWithoutKeys", "[S]\n; note\n[T]\n", "S", "k", "v", "[S]\nk=v\r\n; note\n[T]\n"},
        WriteCase{"AddToFirstSectionOfAName", "[S]\n[T]\n[S]\nk=1\n", "S", "k", "2", "[S]\nk=2\r\n[T]\n[S]\nk=1\n"},
        WriteCase{"AppendSection", "[T]\nb=2\n", "S", "k", "v", "[T]\nb=2\n[S]\r\nk=v\r\n"},
        WriteCase{"KeyBeforeFirstHeaderIsOther", "k=1\n[S]\n", "S", "k", "2", "k=1\n[S]\nk=2\r\n"},
        WriteCase{"LineEndAddedBeforeAppending", "[T]\nb=2", "S", "k", "v", "[T]\nb=2\r\n[S]\r\nk=v\r\n"},
        WriteCase{"LineEndAddedBeforeInserting", "[S]\na=1", "S", "b", "2", "[S]\na=1\r\nb=2\r\n"},
        WriteCase{"LineEndAddedWhenReplacingLastLine", "[S]\na=1", "S", "a", "3", "[S]\na=3\r\n"},
        WriteCase{"ArgumentsNormalised", "", "  S \t", " k ", "v", "[S]\r\nk=v\r\n"},
        WriteCase{"ValueAsGiven", "", "S", "k", ";#\"\xe1", "[S]\r\nk=;#\"\xe1\r\n"},
        WriteCase{"OtherBytesKept", "[S]\nx=\xe8\xe1\0\n\xff\xfe\na=1\n"s, "S", "a", "2",
                  "[S]\nx=\xe8\xe1\0\n\xff\xfe\na=2\n"s}));

// New text must go behind the mark, even when the mark is the whole file, because a read skips it
// only at the start. In the last case the mark makes "[S]" ordinary text of section T, so a fresh
// [S] is appended at the end.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderMark, ProfileWriteTest,
    testing::Values(WriteCase{"KeptWhenReplacing", Bom + "[Setup]\r\nDelay=5\r\n", "Setup", "Delay", "10",
                              Bom + "[Setup]\r\nDelay=10\r\n"},
                    WriteCase{"KeptWhenAdding", Bom + "[Setup]\r\nTime=1\r\n", "Setup", "Delay", "10",
                              Bom + "[Setup]\r\nTime=1\r\nDelay=10\r\n"},
                    WriteCase{"FileOfOnlyTheMark", Bom, "Setup", "Delay", "10", Bom + "[Setup]\r\nDelay=10\r\n"},
                    WriteCase{"MarkThenNoFinalLineEnd", Bom + "[T]", "S", "k", "v", Bom + "[T]\r\n[S]\r\nk=v\r\n"},
                    WriteCase{"MarkLaterIsText", "[T]\n" + Bom + "[S]\n", "S", "k", "v",
                              "[T]\n" + Bom + "[S]\n[S]\r\nk=v\r\n"}));

// Kept apart from ProfileWriteTest, whose read-back expects the very value that was written; here
// "'x'" comes back as "x".
TEST(ProfileWrite, QuotedValueReadsWithoutItsQuotes)
{
    // Written as given; the quote rule then applies on the way back.
    EXPECT_EQ(findProfileValue(withProfileValue("", "S", "k", "'x'"), "S", "k"), "x");
}

// The entry alone decides whether it can be stored; no file text takes part.
struct StorableCase {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
    bool storable;
};

std::ostream& operator<<(std::ostream& out, const StorableCase& c) { return out << c.name; }

class ProfileStorableTest : public testing::TestWithParam<StorableCase> {};

TEST_P(ProfileStorableTest, RefusesWhatWouldBreakTheFile)
{
    const StorableCase& c = GetParam();
    EXPECT_EQ(platform::isStorableProfileEntry(c.section, c.key, c.value), c.storable);
}

// Each refused entry would read back differently from what was given. A line break would end the
// line early, and a NUL would cut the value. "a=b" with value "v" would read as key "a" with value
// "b=v", and "[Set]up]" as a section named "Set". A leading ';' or '[' would turn the key line
// into a comment or a header. That test applies after blanks are trimmed, so " ;x" is refused,
// while a bracket further inside a key, as in "a[b]", does no harm.
INSTANTIATE_TEST_SUITE_P(Entries, ProfileStorableTest,
                         testing::Values(StorableCase{"Plain", "Setup", "Path", "c:\\obrazky", true},
                                         StorableCase{"EmptyValue", "Setup", "Path", "", true},
                                         StorableCase{"BracketInKey", "Setup", "a[b]", "v", true},
                                         StorableCase{"CommentAfterBlanks", " Setup ", " ;x", "v", false},
                                         StorableCase{"LineFeedInValue", "Setup", "Path", "a\n[Setup]", false},
                                         StorableCase{"CarriageReturnInValue", "Setup", "Path", "a\rb", false},
                                         StorableCase{"NulInValue", "Setup", "Path", "a\0b"s, false},
                                         StorableCase{"LineBreakInKey", "Setup", "a\nb", "v", false},
                                         StorableCase{"LineBreakInSection", "Se\ntup", "k", "v", false},
                                         StorableCase{"EqualsInKey", "Setup", "a=b", "v", false},
                                         StorableCase{"KeyLooksLikeComment", "Setup", ";k", "v", false},
                                         StorableCase{"KeyLooksLikeHeader", "Setup", "[k", "v", false},
                                         StorableCase{"BracketInSection", "Set]up", "k", "v", false}));

// Whatever a file holds, a write must land where a read finds it and keep
// every byte that was there.
struct HostileText {
    // Printed in place of the text, which can run to ten megabytes.
    const char* name;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const HostileText& c) { return out << c.name; }

// The standard fixes the sequence mt19937 yields for a seed, so the same size and seed give the
// same bytes in each run and a failure can be repeated.
std::string randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    // Uses the low eight bits of each draw, so NULs, line ends, brackets and bytes that are
    // invalid in UTF-8 can all turn up.
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

class ProfileHostileTextTest : public testing::TestWithParam<HostileText> {};

TEST_P(ProfileHostileTextTest, WriteThenReadFindsTheValue)
{
    // The result is ignored because random text has no known answer; the lookup only has to come
    // through it.
    const std::string& text = GetParam().text;
    (void)findProfileValue(text, "Setup", "Delay");
    const std::string after = withProfileValue(text, "Setup", "Delay", "10");
    EXPECT_EQ(findProfileValue(after, "Setup", "Delay"), "10");
    // "11" is as long as "10", so replacing the value leaves the size alone, while adding a second
    // Delay line would make the text grow. The first write cannot be measured against the original
    // in this way, since it may add a section or, for HugeValue, shrink 100000 digits to two
    // characters.
    const std::string again = withProfileValue(after, "Setup", "Delay", "11");
    EXPECT_EQ(findProfileValue(again, "Setup", "Delay"), "11");
    EXPECT_EQ(again.size(), after.size());
}

// The sizes aim at scanning: 10 << 20 is 10485760 bytes on one line, and 1 << 18 is 262144 empty
// lines. The ten-megabyte header has neither a closing bracket nor a line end, so the new section
// must start on a line of its own. In the last text, FF, FE and the pair C0 80 are not valid UTF-8
// and stand where a key and its value are read.
INSTANTIATE_TEST_SUITE_P(Contents, ProfileHostileTextTest,
                         testing::Values(HostileText{"Garbage", randomBytes(64 * 1024, 1)},
                                         HostileText{"GarbageWithHeader", "[Setup]\n" + randomBytes(64 * 1024, 2)},
                                         HostileText{"NulBytes", std::string(4096, '\0')},
                                         HostileText{"TenMegabyteLine", "[Setup]\nPath=" + std::string(10 << 20, 'x')},
                                         HostileText{"TenMegabyteHeader", "[" + std::string(10 << 20, 'S')},
                                         HostileText{"HugeValue", "[Setup]\nDelay=" + std::string(100000, '7')},
                                         HostileText{"OnlyLineEnds", std::string(1 << 18, '\r')},
                                         HostileText{"InvalidUtf8", "[Setup]\n\xff\xfe=\xc0\x80\n"}));

// Values have no length cut, unlike the 127 characters of a key argument. The second lookup has to
// step over the whole 10485760-byte value to reach Delay on the line after it.
TEST(ProfileHostileText, TenMegabyteValueIsFoundWhole)
{
    const std::string text = "[Setup]\r\nPath=" + std::string(10 << 20, 'x') + "\r\nDelay=3\r\n";
    EXPECT_EQ(findProfileValue(text, "Setup", "Path")->size(), std::size_t{10 << 20});
    EXPECT_EQ(findProfileValue(text, "Setup", "Delay"), "3");
}

} // namespace
