// Copyright (c) Vistrel developers
#include "records/keyvaluetext.h"

#include "core/timeunits.h"
#include "records/recordtext.h"

namespace records {

namespace {} // namespace

// Splits 8-bit and Qt record texts into pieces, and builds the time and key=value readers on that.
// splitText() skips runs of separators, so "::10:30:" gives just "10" and "30", while
// splitRecordText() keeps empty fields because record fields count by position.
std::vector<std::string> splitText(const std::string &text, const std::string &separators)
{
    std::vector<std::string> pieces;
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

int splitRecordText(const QString &text, const QString &separator, int fieldCount,
                    QStringList &fields)
{
    if (text.isEmpty())
        return -1;
    // An empty text has returned before this and leaves the caller's list alone; a text with too
    // few fields still fills it.
    fields = text.split(separator);
    return fields.size() < fieldCount ? 0 : 1;
}

int timeTextToMinutes(const std::string &text)
{
    const std::vector<std::string> pieces = splitText(text, ":");
    // "08:30" gives 8 * 60 + 30 = 510. Later pieces are ignored, and ":30" has one piece, so it
    // gives 0.
    if (pieces.size() < 2)
        return 0;
    // Wraps like the C arithmetic of the server instead of overflowing.
    return int(unsigned(cIntValue(pieces[0])) * unsigned(timeunits::minutesPerHour) +
               unsigned(cIntValue(pieces[1])));
}

std::vector<std::pair<std::string, std::string>> parseKeyValueList(const std::string &text)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string &piece : splitText(text, ";")) {
        // Only the first "=" divides, so "a=b=c" gives the key "a" and the value "b=c".
        const std::size_t equals = piece.find('=');
        if (equals != std::string::npos)
            pairs.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
    }
    return pairs;
}

std::map<std::string, std::string> parseKeyValueMap(const std::string &text)
{
    std::map<std::string, std::string> map;
    // The pairs are a temporary list that lives until the loop ends, so their values can be moved
    // out.
    for (auto &[key, value] : parseKeyValueList(text))
        map[key] = std::move(value);
    return map;
}

} // namespace records
