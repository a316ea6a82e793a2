// Copyright (c) Vistrel developers
#include "records/numberedsettings.h"

#include "records/fieldjoiner.h"
#include "records/keyvaluetext.h"
#include "records/latin1.h"

#include <QStringList>

namespace {

// Writes the settings as one line of fields and reads them back. Both directions share the
// separator and the positions in Field, so a change to one needs the same change to the other.
// Reading checks the whole split before it assigns anything, then converts field by field;
// equals() compares members and involves no text.
const QString separator = QStringLiteral("|");
// The order in the text, not that of the members: D stands before C, and flag C before flag B.
// FieldCount must stay last, since its value, 14, is the count handed to splitRecordText().
enum Field {
    Number,
    ValueA,
    ValueB,
    Text1,
    Text2,
    ValueD,
    ValueC,
    ByteA,
    ByteB,
    ByteC,
    FlagA,
    FlagC,
    FlagB,
    Text3,
    FieldCount
};

} // namespace

std::string NumberedSettings::toText(const NumberedSettings &settings, QString *errorMessage)
{
    records::FieldJoiner text("numbered settings", separator);
    text.add(settings.m_number)
        .add(settings.m_valueA)
        .add(settings.m_valueB)
        .add(settings.m_text1, "first text")
        .add(settings.m_text2, "second text")
        .add(settings.m_valueD)
        .add(settings.m_valueC)
        .add(settings.m_byteA)
        .add(settings.m_byteB)
        .add(settings.m_byteC)
        .add(settings.m_flagA)
        .add(settings.m_flagC)
        .add(settings.m_flagB)
        .add(settings.m_text3, "third text");
    return text.latin1(errorMessage);
}

int NumberedSettings::fromText(NumberedSettings &settings, const QString &text)
{
    QStringList fields;
    const int split = records::splitRecordText(text, separator, FieldCount, fields);
    // Leaving here keeps the settings untouched, and the at() calls below rely on all positions
    // being present.
    if (split < 1)
        return split;
    const auto number = [&fields](Field field) { return fields.at(field).toInt(); };
    // The cast keeps the low eight bits: "300" becomes 44. A field that is no number reads as 0.
    const auto byte = [&number](Field field) { return static_cast<quint8>(number(field)); };
    settings.m_number = number(Number);
    settings.m_valueA = number(ValueA);
    settings.m_valueB = number(ValueB);
    settings.m_text1 = records::toLatin1(fields.at(Text1));
    settings.m_text2 = records::toLatin1(fields.at(Text2));
    settings.m_valueD = number(ValueD);
    settings.m_valueC = number(ValueC);
    settings.m_byteA = byte(ByteA);
    settings.m_byteB = byte(ByteB);
    settings.m_byteC = byte(ByteC);
    settings.m_flagA = number(FlagA) > 0;
    settings.m_flagC = number(FlagC) > 0;
    settings.m_flagB = number(FlagB) > 0;
    settings.m_text3 = records::toLatin1(fields.at(Text3));
    return 1;
}

bool NumberedSettings::equals(const NumberedSettings &first, const NumberedSettings &second)
{
    // fields() ties references, so nothing is copied. A new member takes part in the comparison
    // only once it is added there.
    return first.fields() == second.fields();
}
