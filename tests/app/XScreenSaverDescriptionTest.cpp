// XScreenSaver's description of the saver, against the daemon's own descriptions installed beside it, and against
// the options the saver takes.
#include "app/SaverOptions.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// What kind of text an attribute's value is.
std::string valueKind(const QString& value)
{
    const QString trimmed = value.trimmed();
    bool number = false;
    // Only the success flag is of use here. Numbers are told before options, so "-5" is a number
    // although it starts with a dash.
    trimmed.toDouble(&number);
    if (number)
        return "number";
    // The "%" marks where a widget's value goes: "-delay %" is an option with its value,
    // "-shuffle" a plain option.
    if (trimmed.startsWith('-'))
        return trimmed.contains('%') ? "option with its value" : "option";
    // One character outside letters, digits, "-" and "_" makes it text, so a label of two words is
    // text because of its space. An empty value passes the loop untouched and is told apart after
    // it.
    for (const QChar c : trimmed) {
        if (!c.isLetterOrNumber() && c != '-' && c != '_')
            return "text";
    }
    return trimmed.isEmpty() ? "empty" : "word";
}

// One element of a description, as the checks need it.
struct Element {
    std::string name;
    std::string parent; // "" for the root
    std::map<std::string, QString> attributes;
    // Set by the element's own characters, not by those of its children, and not by mere white
    // space.
    bool holdsText = false;
};

// Elements come back in document order with the root first. A file with an error still gives those
// read before it, beside the recorded failure.
std::vector<Element> elementsOf(const QString& file)
{
    QFile input(file);
    // EXPECT, since googletest's ASSERT can only leave a function that returns void.
    EXPECT_TRUE(input.open(QIODevice::ReadOnly)) << file.toStdString();
    QXmlStreamReader xml(&input);
    std::vector<Element> elements;
    // The elements entered but not yet left, innermost last. They are kept as indices because the
    // vector may move its elements as it grows, which would leave pointers dangling.
    std::vector<std::size_t> open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // The parent is the innermost open element, so it must be read before this one goes
            // onto the stack.
            Element element{
                xml.name().toString().toStdString(), open.empty() ? "" : elements[open.back()].name, {}, false};
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                element.attributes[attribute.name().toString().toStdString()] = attribute.value().toString();
            // The size before the push is the index this element is about to get; the two pushes
            // must stay in this order.
            open.push_back(elements.size());
            elements.push_back(std::move(element));
        } else if (xml.isEndElement()) {
            // The stack cannot be empty here: the reader reports an unmatched end tag as an error,
            // and gives an empty tag such as <a/> both a start and an end.
            open.pop_back();
        } else if (xml.isCharacters() && !xml.isWhitespace() && !open.empty()) {
            // The indentation between tags also arrives as characters and must not count as text.
            elements[open.back()].holdsText = true;
        }
    }
    // An error ends the loop just as the end of the file does, so the two are told apart only
    // here.
    EXPECT_FALSE(xml.hasError()) << file.toStdString() << ": " << xml.errorString().toStdString();
    return elements;
}

// What the daemon's own descriptions use: each element where it stands, its attributes, the kinds of their
// values, and the values of an attribute that only ever takes a few words ("slider", "spinbutton").
struct Vocabulary {
    std::set<std::pair<std::string, std::string>> placements; // parent, element
    std::set<std::string> holdingText;
    std::map<std::pair<std::string, std::string>, std::set<std::string>> kinds; // element, attribute
    // A multiset, so that fixedWords can count how often an attribute was used as well as how many
    // different values it had.
    std::map<std::pair<std::string, std::string>, std::multiset<QString>> values;

    // Adds to what is already known, so it is called once for each description.
    void learn(const std::vector<Element>& elements)
    {
        for (const Element& element : elements) {
            placements.insert({element.parent, element.name});
            if (element.holdsText)
                holdingText.insert(element.name);
            for (const auto& [attribute, value] : element.attributes) {
                kinds[{element.name, attribute}].insert(valueKind(value));
                values[{element.name, attribute}].insert(value);
            }
        }
    }
    // The few words an attribute takes, if it takes only those.
    std::set<QString> fixedWords(const std::pair<std::string, std::string>& attribute) const
    {
        // at() throws for an attribute never learned, so the caller must first find the pair in
        // kinds, which learn fills with the same keys.
        const auto& seen = values.at(attribute);
        const std::set<QString> distinct(seen.begin(), seen.end());
        // A rule needs evidence: nothing but words, at most three different ones, and at least
        // five uses. Twelve uses of "slider" and "spinbutton" give those two words; four uses give
        // an empty set, which means there is no rule.
        if (kinds.at(attribute) != std::set<std::string>{"word"} || distinct.size() > 3 || seen.size() < 5)
            return {};
        return distinct;
    }
};

std::vector<Element> ours() { return elementsOf(QStringLiteral(SCREENSA_XSCREENSAVER_DESCRIPTION)); }

TEST(XScreenSaverDescription, UsesOnlyWhatTheDaemonsOwnDescriptionsUse)
{
    const QDir installed(QStringLiteral(SCREENSA_XSCREENSAVER_CONFIG));
    const QStringList files = installed.entryList({QStringLiteral("*.xml")}, QDir::Files);
    // Stops here, as with next to nothing learned almost every element of ours would be reported.
    ASSERT_GE(files.size(), 5) << "the daemon's descriptions are not installed in " << SCREENSA_XSCREENSAVER_CONFIG;
    Vocabulary vocabulary;
    for (const QString& file : files)
        vocabulary.learn(elementsOf(installed.filePath(file)));

    const std::vector<Element> elements = ours();
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements.front().name, "screensaver");
    for (const Element& element : elements) {
        const std::string where = "<" + element.name + "> in <" + element.parent + ">";
        EXPECT_TRUE(vocabulary.placements.count({element.parent, element.name})) << where << " stands nowhere else";
        if (element.holdsText)
            EXPECT_TRUE(vocabulary.holdingText.count(element.name)) << where << " holds text, which none else does";
        for (const auto& [attribute, value] : element.attributes) {
            const std::pair key{element.name, attribute};
            const std::string what = where + " " + attribute + "=\"" + value.toStdString() + "\"";
            // Moves on after the failure, since both at() below and fixedWords would throw for a
            // pair that was never learned.
            if (!vocabulary.kinds.count(key)) {
                ADD_FAILURE() << what << ": an attribute no other description gives it";
                continue;
            }
            EXPECT_TRUE(vocabulary.kinds.at(key).count(valueKind(value)))
                << what << ": a value of a kind (" << valueKind(value) << ") that the others never give it";
            if (const auto words = vocabulary.fixedWords(key); !words.empty())
                EXPECT_TRUE(words.count(value)) << what << ": none of the words the others use";
        }
    }
}

// Each widget's argument is an option the saver takes, so none is silently passed over; together they set every
// override there is.
TEST(XScreenSaverDescription, EveryWidgetGivesAnOptionTheSaverTakes)
{
    // Gathers the words of every widget for the joint check at the end.
    std::vector<std::string> arguments;
    for (const Element& element : ours()) {
        for (const char* attribute : {"arg", "arg-set", "arg-unset"}) {
            const auto found = element.attributes.find(attribute);
            // The "command" element carries an argument too, but it is no widget and sets no
            // override.
            if (found == element.attributes.end() || element.name == "command")
                continue;
            // A copy, as the "%" is replaced in it. The "low" of a number is looked up even when
            // there is no "%", so each number with an argument must have one.
            QString argument = found->second;
            // A slider's lowest value, a folder for the folder.
            argument.replace('%', element.name == "number" ? element.attributes.at("low") : QStringLiteral("/tmp"));
            // Option and value must arrive as separate arguments: "-fade %" with a low of 0
            // becomes "-fade" and "0".
            std::vector<std::string> words;
            for (const QString& word : argument.split(' ', Qt::SkipEmptyParts))
                words.push_back(word.toStdString());
            const SaverOptions taken = readSaverOptions(words);
            // A host folder such as /tmp is kept apart from the overrides until it is resolved, so
            // any() alone would miss it.
            EXPECT_TRUE(taken.overrides.any() || taken.hostFolder) << argument.toStdString() << " sets nothing";
            arguments.insert(arguments.end(), words.begin(), words.end());
        }
    }
    const SaverOptions all = readSaverOptions(arguments);
    const settings::SettingsOverrides& set = all.overrides;
    // Asks only whether each override is set, not to what, so opposite arguments for one choice do
    // no harm. The path is represented by hostFolder.
    EXPECT_TRUE(set.fit && set.fill && set.shuffle && set.subfolders && set.caption && set.everyMonitor && set.fade &&
                set.delay && set.mask && all.hostFolder)
        << "a choice of the saver's has no widget";
}

} // namespace
