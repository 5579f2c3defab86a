#include "platform/base/RegionalFormats.h"

#include <string>
#include <vector>

namespace platform {

namespace {

// One field ("%d") or one run of literal text of a strftime format.
struct FormatPiece {
    char conversion = 0; // 0 for literal text
    char flag = 0;       // '-', '0', '_', '^', '#' or 0
    // Empty for a field as FormatPieces makes it; applyDateFormat puts the short date field here,
    // such as "dd".
    std::string literal;
};

class FormatPieces {
public:
    explicit FormatPieces(std::string_view timeFormatAmPm) : timeFormatAmPm_(timeFormatAmPm) {}

    std::vector<FormatPiece> of(std::string_view format)
    {
        // Starting afresh lets one object split several formats; the caller gets a copy.
        pieces_.clear();
        add(format, 0);
        return pieces_;
    }

private:
    void addLiteral(char c)
    {
        if (pieces_.empty() || pieces_.back().conversion != 0)
            pieces_.push_back({});
        pieces_.back().literal += c;
    }

    void add(std::string_view format, int depth)
    {
        for (std::size_t i = 0; i < format.size(); ++i) {
            // A lone % at the very end starts no field and counts as text.
            if (format[i] != '%' || i + 1 == format.size()) {
                addLiteral(format[i]);
                continue;
            }
            ++i;
            char flag = 0;
            // The last of several flags counts. Widths and the E and O modifiers are passed over,
            // so "%-Ey" becomes the field y with the flag '-'.
            while (i < format.size() && std::string_view("-_0^#").find(format[i]) != std::string_view::npos)
                flag = format[i++];
            while (i < format.size() &&
                   ((format[i] >= '0' && format[i] <= '9') || format[i] == 'E' || format[i] == 'O'))
                ++i;
            if (i == format.size())
                return;
            addField(format[i], flag, depth);
        }
    }

    void addField(char conversion, char flag, int depth)
    {
        // The composite fields, spelled out; %r may itself name composites.
        constexpr int deepestExpansion = 3;
        std::string_view expansion;
        switch (conversion) {
        case 'D': expansion = "%m/%d/%y"; break;
        case 'F': expansion = "%Y-%m-%d"; break;
        case 'T': expansion = "%H:%M:%S"; break;
        case 'R': expansion = "%H:%M"; break;
        case 'r': expansion = timeFormatAmPm_.empty() ? std::string_view("%I:%M:%S %p") : timeFormatAmPm_; break;
        case '%': addLiteral('%'); return;
        case 'n':
        case 't': addLiteral(' '); return;
        default: pieces_.push_back({conversion, flag, {}}); return;
        }
        if (depth < deepestExpansion)
            add(expansion, depth + 1);
    }

    std::string_view timeFormatAmPm_;
    std::vector<FormatPiece> pieces_;
};

// The short date field for a strftime date field, or "" for one with no counterpart.
std::string dateField(const FormatPiece& piece)
{
    // Only '-' takes the leading zero away: "%-d" gives "d", but "%_d" still gives "dd".
    switch (piece.conversion) {
    case 'd': return piece.flag == '-' ? "d" : "dd";
    case 'e': return "d";
    case 'm': return piece.flag == '-' ? "m" : "mm";
    case 'y': return "yy";
    case 'Y':
    case 'G': return "yyyy";
    default: return {};
    }
}

// Literal text of the pattern must not read as a field or a separator.
std::string plainLiteral(std::string_view text)
{
    std::string plain;
    for (const char c : text)
        if (std::string_view("dDmMyY/").find(c) == std::string_view::npos)
            plain += c;
    return plain;
}

// For example, "%d. %m. %Y" gives the separator ". " and the pattern "dd/mm/yyyy". "%Y%m%d" has no
// text between its fields, so the separator keeps its default and the pattern is "yyyymmdd".
void applyDateFormat(RegionalSettings& regional, const std::vector<FormatPiece>& pieces)
{
    // Fields without a counterpart drop out, and the texts around them join.
    std::vector<FormatPiece> kept;
    for (const FormatPiece& piece : pieces) {
        if (piece.conversion != 0) {
            const std::string field = dateField(piece);
            if (!field.empty())
                kept.push_back({piece.conversion, 0, field});
        } else if (!kept.empty() && kept.back().conversion == 0) {
            kept.back().literal += piece.literal;
        } else {
            kept.push_back(piece);
        }
    }
    std::string separator;
    bool seenField = false;
    for (std::size_t i = 0; i < kept.size() && separator.empty(); ++i) {
        // Text before the first field or after the last one is no separator, hence the two
        // conditions.
        if (kept[i].conversion != 0)
            seenField = true;
        else if (seenField && i + 1 < kept.size())
            separator = kept[i].literal;
    }
    if (!seenField)
        return;
    if (!separator.empty())
        regional.dateSeparator = separator;
    std::string pattern;
    for (const FormatPiece& piece : kept) {
        // For a kept field, literal already holds the pattern letters. A closing run equal to the
        // separator becomes "/" too: "%-d.%-m.%Y." gives "d/m/yyyy/".
        if (piece.conversion != 0)
            pattern += piece.literal;
        else if (piece.literal == regional.dateSeparator)
            pattern += '/';
        else
            pattern += plainLiteral(piece.literal);
    }
    regional.shortDate = pattern;
}

// The first hour field decides and later ones are ignored; without one the defaults stay.
// "%H:%M:%S" gives the 24-hour clock, a leading zero and ":".
void applyTimeFormat(RegionalSettings& regional, const std::vector<FormatPiece>& pieces)
{
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const FormatPiece& piece = pieces[i];
        const bool twentyFourHours = piece.conversion == 'H' || piece.conversion == 'k';
        if (!twentyFourHours && piece.conversion != 'I' && piece.conversion != 'l')
            continue;
        const bool zeroByDefault = piece.conversion == 'H' || piece.conversion == 'I';
        const bool leadingZero = piece.flag == 0 ? zeroByDefault : piece.flag == '0';
        regional.timeFormat = twentyFourHours ? 1 : 0;
        regional.leadingZeroHour = leadingZero ? 1 : 0;
        // The text must stand between the hour and another field; a mere suffix, as in "%Hh",
        // leaves the separator alone.
        if (i + 2 < pieces.size() && pieces[i + 1].conversion == 0 && pieces[i + 2].conversion != 0)
            regional.timeSeparator = pieces[i + 1].literal;
        return;
    }
}

} // namespace

RegionalSettings regionalFromFormats(std::string_view dateFormat, std::string_view timeFormat,
                                     std::string_view timeFormatAmPm, std::string_view morning,
                                     std::string_view afternoon)
{
    RegionalSettings regional;
    FormatPieces pieces(timeFormatAmPm);
    applyDateFormat(regional, pieces.of(dateFormat));
    applyTimeFormat(regional, pieces.of(timeFormat));
    // A 12-hour clock needs its markers; a 24-hour one takes what the locale has.
    if (regional.timeFormat == 1 || (!morning.empty() && !afternoon.empty())) {
        // The markers change as a pair: on the 12-hour clock one empty marker keeps both defaults.
        regional.morning = morning;
        regional.afternoon = afternoon;
    }
    return regional;
}

} // namespace platform
