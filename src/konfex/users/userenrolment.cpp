// Copyright (c) Vistrel developers
#include "users/userenrolment.h"

#include "core/inifile.h"
#include "crypto/cipherkeys.h"
#include "users/usertablelayout.h"

#include <QColor>

#include <algorithm>

namespace konfex {

namespace {
// Keeps one summary entry per line whether or not the message handed in already ends in a line
// break: "a" becomes "a\n", while "a\n" stays as it is.
QString withLineEnd(const QString &text)
{
    return text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n');
}

/// An empty colour is what a new record holds.
QString enrolledColour(const QString &colour)
{
    return colour.isEmpty() ? QStringLiteral("#000000") : colour;
}

bool sameAsServer(const UserRecord &row, const UserRecord &server)
{
    // The table shows a privilege the server's record lacks as "N" and reads it back as level
    // 0: that is no change, or every such user would be sent at every enrolment.
    UserRecord held = server;
    for (auto it = row.privileges().cbegin(); it != row.privileges().cend(); ++it) {
        // Only level 0 is filled in. A row with level 2 for an action the server's record lacks
        // still differs, and so is sent.
        if (it.value() == 0 && !held.privileges().contains(it.key()))
            held.setPrivilege(it.key(), 0);
    }
    return row == held &&
           enrolledColour(row.dutyRosterColor()) == enrolledColour(held.dutyRosterColor());
}
/// What the table has no column for comes from the server's copy.
void takeServerFields(UserRecord &record, const UserRecord &copy)
{
    record.setPassword(copy.password());
    record.setReference(copy.reference());
    record.setZrdPassword(copy.zrdPassword());
    record.addTrendConfigurations(copy.trendConfigurations());
    record.addReportConfigurations(copy.reportConfigurations());
    record.setCarriedTextA(copy.carriedTextA());
    record.setCarriedTextB(copy.carriedTextB());
    record.setCarriedTextC(copy.carriedTextC());
    record.setCarriedTextD(copy.carriedTextD());
    record.setCarriedNumber(copy.carriedNumber());
}
} // namespace

// Works on its own copy of the row. The fields without a column are filled in first, otherwise
// they would count as differences.
bool UserEnrolment::isUnchanged(UserRecord row, const UserRecord &server)
{
    takeServerFields(row, server);
    return sameAsServer(row, server);
}

QStringList UserEnrolment::removedNames() const
{
    QStringList names;
    // A removal is a row whose name was cleared, so its own name is empty; the name to show comes
    // from the server's copy under the same id.
    for (const UserRecord &record : m_removals)
        names.append(m_server.value(quint16(record.id())).name());
    return names;
}

QString UserEnrolment::initialPassword(const IniFile &settings)
{
    const QString stored = settings.text(initialPasswordKey());
    if (stored.isEmpty())
        return builtInInitialPassword();
    // The setting may hold encrypted or readable text: when decrypting yields nothing, the stored
    // text itself is taken as the password.
    const QString plain = CipherKeys::cipher(CipherRole::Settings).decryptToString(stored);
    return plain.isEmpty() ? stored : plain;
}

UserEnrolment::UserEnrolment(const QMap<quint16, UserRecord> &server, QString initialPassword)
    : m_server(server)
    , m_initialPassword(std::move(initialPassword))
{}

void UserEnrolment::addLine(const QString &line)
{
    // The limit cuts only the text. Rows past it are still checked and sorted into additions,
    // changes and removals.
    if (m_lines >= listedLineLimit)
        return;
    m_summary += line;
    ++m_lines;
}

// Sorts one table row into at most one of the lists. A row that cannot be read or fails validation
// is refused and leaves early, so its name takes no part in the duplicate check; the password,
// privilege and colour messages do not hold a row back.
void UserEnrolment::addRow(int position, bool read, UserRecord record,
                           const QStringList &actionTexts)
{
    const QString rowText = QString::number(position);
    if (!read) {
        addLine(tr("Error in row: ") + rowText + QLatin1Char(' ') + record.name() +
                QLatin1Char('\n'));
        m_refusedRows.append(position);
        return;
    }
    const auto held = m_server.constFind(quint16(record.id()));
    const bool known = record.id() > 0 && held != m_server.cend();
    if (!known) {
        if (record.name().isEmpty())
            return;
        record.setPassword(m_initialPassword);
        // The reference is not secret: it names the user, never the password.
        record.setReference(record.name() + QString::number(record.id()));
    } else {
        // Must come before the checks and the comparison below, which need the server's password
        // and the other fields the table does not show.
        takeServerFields(record, held.value());
    }
    const QString name = record.name();
    // An empty name on a known id can mean removal, so such a row is not validated.
    if (!name.isEmpty()) {
        QString messages;
        if (!record.validate(messages)) {
            addLine(withLineEnd(tr("Error in row: ") + rowText + QLatin1Char(' ') + name +
                                QLatin1Char(' ') + messages));
            m_refusedRows.append(position);
            return;
        }
    }
    if (!record.password().isEmpty()) {
        QString messages;
        if (!record.checkPasswordDiffersFromName(messages))
            addLine(withLineEnd(tr("Warning in row: ") + rowText + QLatin1Char(' ') + name +
                                QLatin1Char(' ') + messages));
    }
    // What the table reads as a right, as its own check says ("WR" is read and write).
    for (const QString &text : actionTexts) {
        if (!UserTableLayout::readsAsLevel(text)) {
            addLine(tr("Enter R,W,RW or N in the actionsection: ") + rowText + QLatin1Char(' ') +
                    name + QLatin1Char('\n'));
            // One message per row is enough, however many of its privilege texts are wrong.
            break;
        }
    }
    if (!record.dutyRosterColor().isEmpty() && !QColor::isValidColor(record.dutyRosterColor()))
        addLine(tr("Error in dutyrostercolor: ") + rowText + QLatin1Char(' ') + name +
                QLatin1Char('\n'));
    // Unchanged rows are recorded too, so a new user given the name of an existing account shows
    // up as a duplicate.
    m_names.append(name);

    if (known) {
        const UserRecord &copy = held.value();
        if (sameAsServer(record, copy))
            return;
        // Clearing the name removes the account: if the server holds "jan" under id 7 and row 7
        // has no name, it goes to the removals. If both names are empty, another difference counts
        // as a change.
        if (!name.isEmpty() || copy.name().isEmpty()) {
            addLine(tr("Change: ") + QString::number(record.id()) + QLatin1Char(' ') + name +
                    QLatin1Char('\n'));
            m_changes.append(record);
        } else {
            addLine(tr("Remove: ") + rowText + QLatin1Char(' ') + name + QLatin1Char('\n'));
            m_removals.append(record);
        }
    } else if (record.id() > 0) {
        addLine(tr("Add: ") + QString::number(record.id()) + QLatin1Char(' ') + name +
                QLatin1Char('\n'));
        m_additions.append(record);
    }
}

// Belongs after the last addRow, since duplicates can only be judged over all names.
void UserEnrolment::finish()
{
    QStringList names = m_names;
    std::sort(names.begin(), names.end());
    QStringList duplicates;
    for (int i = 1; i < names.size(); ++i) {
        // Sorting puts equal names side by side: "an", "bo", "an", "an" becomes "an", "an", "an",
        // "bo", and the contains check reports "an" once. Empty names are no duplicates.
        if (!names.at(i).isEmpty() && names.at(i) == names.at(i - 1) &&
            !duplicates.contains(names.at(i)))
            duplicates.append(names.at(i));
    }
    m_duplicates = !duplicates.isEmpty();
    // Put in front and not counted as lines, so duplicates show even when the summary has reached
    // its limit.
    for (const QString &name : duplicates)
        m_summary.prepend(tr("Duplicate Name: ") + name + QLatin1Char('\n'));
    if (m_lines >= listedLineLimit)
        m_summary += QStringLiteral("...\n");
}

QString UserEnrolment::countsText() const
{
    // Counts the lists, not the summary lines, so the numbers stay right when the summary is cut
    // short.
    return tr("%1 to add, %2 to change, %3 to remove.")
        .arg(m_additions.size())
        .arg(m_changes.size())
        .arg(m_removals.size());
}

} // namespace konfex
