// Copyright (c) Vistrel developers
#include "data/userrecord.h"
#include "data/privileges.h"

#include "records/usertextrules.h"

#include <QObject>

namespace {

// Checks a user record before it is sent and collects the problems as text. Each test in validate
// goes through one small lambda that appends a translated line to the caller's string, so a single
// call reports all failing fields together. Most character rules come from usertext; the separator
// test has two overloads, one for single texts here and one for lists taken from usertext. The
// comparison of password and name is a separate call with its own message, and validate does not
// include it.
const QChar fieldSeparator = QLatin1Char(';');

using usertext::holdsSeparator; // the lists' form

// The overload for one text. The using-declaration above puts the list overload in the same scope,
// so the calls in validate pick one by the type of the field.
bool holdsSeparator(const QString &text)
{
    return text.contains(fieldSeparator);
}

} // namespace

bool UserRecord::validate(QString &errors) const
{
    // The caller's string may already hold text from earlier checks, so success is judged by
    // growth and not by emptiness.
    const int lengthBefore = errors.size();
    // The messages are marked with QT_TRANSLATE_NOOP in the context QObject because tr gets them
    // through a variable here, where the translation tools can't collect them. The context must
    // stay the same as that of QObject::tr, or the lookup fails.
    const auto check = [&errors](bool valid, const char *message) {
        if (!valid)
            errors += QObject::tr(message);
    };

    check(!name().isEmpty(), QT_TRANSLATE_NOOP("QObject", "Error in username\n"));
    check(!password().isEmpty(), QT_TRANSLATE_NOOP("QObject", "Error in password\n"));
    check(!reference().isEmpty(), QT_TRANSLATE_NOOP("QObject", "Error in user reference\n"));
    // Ids start at 1, so 0 and negative values are refused.
    check(id() >= 1, QT_TRANSLATE_NOOP("QObject", "Invalid id\n"));
    check(usertext::hasCommonCharacters(dutyRosterColor()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in dutyRosterColor\n"));
    check(usertext::hasLayerCharacters(wmsLayers()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in wmslayers\n"));
    check(usertext::hasCommonCharacters(zrdUser()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in ZRD user \n"));
    check(usertext::hasCommonCharacters(telephoneNumber()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in Telephonenumber\n"));
    check(usertext::hasCommonCharacters(pagerNumber()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in Pagernumber\n"));
    check(usertext::hasCommonCharacters(gsmNumber()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in GSMnumber\n"));
    check(usertext::hasCommonCharacters(skin()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in userSkin\n"));
    check(usertext::hasCommonCharacters(autoLoadPicture()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in autoload\n"));
    check(usertext::hasCommonCharacters(lastName()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in lastname\n"));
    check(usertext::hasCommonCharacters(firstName()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in firstname\n"));
    check(usertext::hasEmailCharacters(emailAddress()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in emailaddress\n"));
    check(usertext::hasPasswordCharacters(zrdPassword()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in ZRD password\n"));
    check(usertext::hasPasswordCharacters(password()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in User password\n"));
    check(usertext::hasCommonCharacters(reference()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in User reference\n"));
    // An empty language is accepted as no preference; only a filled one must be known.
    check(language().isEmpty() || usertext::isKnownLanguage(language()),
          QT_TRANSLATE_NOOP("QObject", "Invalid preferred language\n"));
    check(usertext::hasCommonCharacters(nextPersonName()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in next person name\n"));
    check(usertext::hasCommonCharacters(nextPersonPhone()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in next person phonenumber\n"));

    // The fields no pattern covers must not hold a separator of the text form either.
    check(!holdsSeparator(name()), QT_TRANSLATE_NOOP("QObject", "Invalid character in username\n"));
    check(!holdsSeparator(stationInfoPositions()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in station info positions\n"));
    check(!holdsSeparator(hiddenAlarmColumns()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in hidden alarm columns\n"));
    check(!holdsSeparator(hiddenEventColumns()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in hidden event columns\n"));
    check(!holdsSeparator(trendConfigurations()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in trend configuration name\n"));
    check(!holdsSeparator(reportConfigurations()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in report configuration name\n"));
    check(!holdsSeparator(groupReferences()),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in group reference\n"));

    // With 20 characters on entry and no failure the size is still 20 and the result is true; one
    // appended line makes it longer and the result false.
    return errors.size() == lengthBefore;
}

bool UserRecord::checkPasswordDiffersFromName(QString &errors) const
{
    // An empty name or password passes, since validate reports those itself. "Anna" with "ANNA"
    // compares as 0 and goes on to the message.
    if (name().isEmpty() || password().isEmpty() ||
        name().compare(password(), Qt::CaseInsensitive) != 0)
        return true;
    errors += QObject::tr("Password should not be equal to username\n");
    return false;
}

bool UserRecord::hasPrivilege(int id, int mask) const
{
    return privilegeGranted(privileges(), id, mask);
}
