// Copyright (c) Vistrel developers
#include "data/userrecord.h"

#include "records/usertextrules.h"

namespace konfex {

namespace {
// Checks a user record before it is sent, and compares and queries records. `validate` runs the
// required-field and character checks, then hands the texts without a pattern to
// `validateSeparators`; both append to the same message text. `checkPasswordDiffersFromName` is
// not part of `validate`, so a caller that wants it has to call it too. Equality and the privilege
// test leave the record unchanged.
const QChar fieldSeparator = QLatin1Char(';');
} // namespace

bool UserRecord::validate(QString &errors) const
{
    // The text may already hold messages of earlier checks, so success means that it did not grow:
    // 40 characters on entry and 40 at the end give true.
    const int lengthBefore = errors.size();
    // A failed check does not stop the later ones, so the user gets all problems in one pass.
    const auto check = [&errors](bool valid, const QString &message) {
        if (!valid)
            errors += message;
    };
    check(!name().isEmpty(), tr("Error in username\n"));
    check(!password().isEmpty(), tr("Error in password\n"));
    check(!reference().isEmpty(), tr("Error in user reference\n"));
    check(id() >= 1, tr("Invalid id\n"));
    check(usertext::hasCommonCharacters(dutyRosterColor()),
          tr("Invalid character in dutyRosterColor\n"));
    check(usertext::hasLayerCharacters(wmsLayers()), tr("Invalid character in wmslayers\n"));
    check(usertext::hasCommonCharacters(zrdUser()), tr("Invalid character in ZRD user \n"));
    check(usertext::hasCommonCharacters(telephoneNumber()),
          tr("Invalid character in Telephonenumber\n"));
    check(usertext::hasCommonCharacters(skin()), tr("Invalid character in userSkin\n"));
    check(usertext::hasCommonCharacters(autoLoadPicture()), tr("Invalid character in autoload\n"));
    check(usertext::hasCommonCharacters(lastName()), tr("Invalid character in lastname\n"));
    check(usertext::hasCommonCharacters(firstName()), tr("Invalid character in firstname\n"));
    check(usertext::hasEmailCharacters(emailAddress()), tr("Invalid character in emailaddress\n"));
    check(usertext::hasPasswordCharacters(zrdPassword()),
          tr("Invalid character in ZRD password\n"));
    check(usertext::hasPasswordCharacters(password()), tr("Invalid character in User password\n"));
    check(usertext::hasCommonCharacters(reference()), tr("Invalid character in User reference\n"));
    // An empty language passes as no preference; only a set one must be known.
    check(language().isEmpty() || usertext::isKnownLanguage(language()),
          tr("Invalid preferred language\n"));
    validateSeparators(errors);
    return errors.size() == lengthBefore;
}

// The fields that no pattern covers must not hold a separator of the text form either.
void UserRecord::validateSeparators(QString &errors) const
{
    // The field number beside each text selects the message: the name has its own, the others are
    // told by number.
    const std::pair<const QString *, int> texts[] = {
        {&name(), Name},
        {&alarmCode(), AlarmCode},
        {&roleName(), RoleName},
        {&stationInfoPositions(), StationInfoPositions},
        {&hiddenAlarmColumns(), HiddenAlarmColumns},
        {&hiddenEventColumns(), HiddenEventColumns},
    };
    for (const auto &[text, field] : texts) {
        if (text->contains(fieldSeparator))
            errors += field == Name ? tr("Invalid character in username\n")
                                    : tr("Invalid character in field %1\n").arg(field);
    }
    if (usertext::holdsSeparator(trendConfigurations()))
        errors += tr("Invalid character in trend configuration name\n");
    if (usertext::holdsSeparator(reportConfigurations()))
        errors += tr("Invalid character in report configuration name\n");
    if (usertext::holdsSeparator(groupList()))
        errors += tr("Invalid character in group reference\n");
}

bool UserRecord::checkPasswordDiffersFromName(QString &errors) const
{
    // Two empty texts would compare equal, so an empty name or password passes here and is left to
    // `validate`. "Admin" with "ADMIN" fails.
    if (name().isEmpty() || password().isEmpty() ||
        name().compare(password(), Qt::CaseInsensitive) != 0)
        return true;
    errors += tr("Password should not be equal to username\n");
    return false;
}

bool UserRecord::operator==(const UserRecord &other) const
{
    // The authorisation text, the ZRD password and the duty roster colour do not count.
    UserRecord self = *this;
    // Giving the copy the other record's three values makes them equal, so they cannot decide the
    // comparison of the tied fields.
    self.setRoleName(other.roleName());
    self.setZrdPassword(other.zrdPassword());
    self.setDutyRosterColor(other.dutyRosterColor());
    return self.tied() == other.tied();
}

bool UserRecord::hasPrivilege(int id, int mask) const
{
    const auto found = privileges().constFind(id);
    // An absent privilege counts as level 0: true for mask 0, false for any other mask.
    if (found == privileges().cend())
        return mask == 0;
    if (mask == 0)
        return found.value() == 0;
    // Level 3 with mask 2 gives 2 and passes; level 1 with mask 3 gives 1 and fails.
    return (found.value() & mask) == mask;
}

} // namespace konfex
