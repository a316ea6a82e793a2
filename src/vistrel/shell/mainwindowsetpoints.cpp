// Copyright (c) Vistrel developers
// Setpoints: the one road by which the display writes tag values. Tags the client keeps itself
// (SYSTEM, LOCAL) are set in the store; every other tag goes to the server in message 107,
// after the right, the bounds and the separator of the payload are checked.
#include "shell/mainwindow.h"

#include "data/privileges.h"
#include "records/recordtext.h"
#include "shell/logging.h"
#include "shell/plainquestion.h"
#include "ui/prompter.h"

#include <QLocale>
#include <QTextDocument>

#include <optional>

namespace {
constexpr int setpointPrivilege = int(Privilege::AcknowledgeAlarms);
constexpr int warningBox = 2;
/// `DBMemory::evaluateExpression` runs the expression as a script.
constexpr int scriptMode = 0;
const QChar itemSeparator = QLatin1Char('|');
const QChar tagMarker = QLatin1Char('@');

QString withoutMarker(const QString &text)
{
    return text.startsWith(tagMarker) ? text.mid(1) : text;
}

bool isClientTag(const QString &tag)
{
    return tag.startsWith(QLatin1String("SYSTEM")) || tag.startsWith(QLatin1String("LOCAL"));
}

bool isUserTag(const QString &tag)
{
    return tag.startsWith(QLatin1Char('U'));
}

/// Why the value may not go out within the bounds; empty when it may. A value checked against
/// a bound then goes out as the plain number that was checked ("1e3" as 1000, " 7 " as 7), so
/// that the server reads what passed the check. A bound that is empty or no number does not
/// limit; numbers with group separators are none ("1,500" is a decimal comma typed by hand).
QString rangeRefusal(const QString &tag, QString *value, const QString &min, const QString &max)
{
    const std::optional<double> lowest = records::numberFromText(min);
    const std::optional<double> highest = records::numberFromText(max);
    if (!min.isEmpty() && !lowest)
        qCWarning(lcShellSetpoints) << "a minimum that is no number does not limit the value";
    if (!max.isEmpty() && !highest)
        qCWarning(lcShellSetpoints) << "a maximum that is no number does not limit the value";
    if (!lowest && !highest)
        return {};
    const std::optional<double> given = records::numberFromText(*value);
    if (given && (!lowest || *given >= *lowest) && (!highest || *given <= *highest)) {
        *value = QLocale::c().toString(*given, 'f', QLocale::FloatingPointShortest);
        return {};
    }
    if (lowest && highest)
        return MainWindow::tr("The value for %1 was not sent: it must be a number from %2 to %3.")
            .arg(tag)
            .arg(*lowest)
            .arg(*highest);
    if (lowest)
        return MainWindow::tr("The value for %1 was not sent: it must be a number of at least %2.")
            .arg(tag)
            .arg(*lowest);
    return MainWindow::tr("The value for %1 was not sent: it must be a number of at most %2.")
        .arg(tag)
        .arg(*highest);
}
} // namespace

bool MainWindow::maySet(int privilege, int station) const
{
    const int write = int(Access::Write);
    return station > 0 ? m_dataStore.hasStationPrivilege(privilege, write, station)
                       : m_dataStore.hasPrivilege(privilege, write);
}

void MainWindow::sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                              const QString &min, const QString &max, int privilege, int station)
{
    QString tag = withoutMarker(tagRef);
    if (tag.contains(QLatin1Char('.')))
        tag = m_dataStore.resolveTagName(tag);
    const bool clientTag = isClientTag(tag);
    // Asking for a value needs the right; a given value for a tag of the server needs it too.
    const bool asksValue = value.isEmpty();
    if ((asksValue || !clientTag) && !maySet(privilege, station)) {
        qCWarning(lcShellSetpoints) << "setpoint for" << tag << "refused: no right" << privilege;
        if (!asksValue)
            Messagebox(tr("You have no right to change this value."), warningBox);
        return;
    }
    if (!ackText.isEmpty() &&
        askPlainQuestion(this, tr("Vistrel"), ackText, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::NoButton) == QMessageBox::No)
        return;

    QString toSet = value;
    if (asksValue) {
        QString label = min.isEmpty() ? QStringLiteral("Waarde")
                                      : QStringLiteral("Waarde [%1-%2]").arg(min, max);
        // Bounds come from pictures: never shown as rich text.
        if (Qt::mightBeRichText(label))
            label = label.toHtmlEscaped();
        if (!Prompter::instance().text(this, tr("Te versturen waarde"), label, &toSet) ||
            toSet.isEmpty())
            return;
    }
    // The payload has no escape: a "|" in the value would make another item of it.
    if (!clientTag && toSet.contains(itemSeparator)) {
        Messagebox(tr("The value for %1 was not sent: it may not hold the character \"|\".")
                       .arg(tag),
                   warningBox);
        return;
    }
    const QString refusal = rangeRefusal(tag, &toSet, min, max);
    if (!refusal.isEmpty()) {
        qCDebug(lcShellSetpoints) << "setpoint for" << tag << "outside its bounds";
        Messagebox(refusal, warningBox);
        return;
    }

    if (clientTag || isUserTag(tag))
        m_dataStore.updateTagRef(tag, toSet, toSet, toSet);
    if (clientTag)
        return;
    qCDebug(lcShellSetpoints) << "setpoint for" << tag;
    m_client.sendSetpoint({tag + itemSeparator + toSet}, m_dataStore.userId());
}

void MainWindow::sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                              const QString &min, const QString &max)
{
    sendSetpoint(tagRef, value, ackText, min, max, setpointPrivilege, 0);
}

void MainWindow::sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                              const QString &min)
{
    sendSetpoint(tagRef, value, ackText, min, QString());
}

void MainWindow::sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText)
{
    sendSetpoint(tagRef, value, ackText, QString(), QString());
}

void MainWindow::sendSetpoint(const QString &tagRef, const QString &value)
{
    sendSetpoint(tagRef, value, QString(), QString(), QString());
}

void MainWindow::sendSetpoint(const QStringList &sendList, int privilege, int station)
{
    // Items of the client's own tags and of user tags are set here only; the rest go out as
    // they stand: the callers pass server tag names.
    QStringList toSend;
    QVector<QPair<QString, QString>> toSet;
    for (const QString &entry : sendList) {
        const QString item = withoutMarker(entry);
        if (!isClientTag(item) && !isUserTag(item)) {
            toSend << item;
            continue;
        }
        const int separator = item.indexOf(itemSeparator);
        if (separator >= 0)
            toSet.append({item.left(separator), item.mid(separator + 1)});
    }
    // The client's own items need no right: they are set whatever becomes of the rest.
    for (const auto &tagValue : qAsConst(toSet))
        m_dataStore.updateTagRef(tagValue.first, tagValue.second, tagValue.second, tagValue.second);
    if (!toSend.isEmpty() && !maySet(privilege, station)) {
        qCWarning(lcShellSetpoints) << toSend.size() << "setpoints refused: no right" << privilege;
        Messagebox(tr("You have no right to change these values."), warningBox);
        return;
    }
    m_client.sendSetpoint(toSend, m_dataStore.userId());
}

void MainWindow::sendSetpoint(const QStringList &sendList)
{
    sendSetpoint(sendList, setpointPrivilege, 0);
}

void MainWindow::askvalSetpoint(const QString &sendTo, const QString &formulaToAppend)
{
    if (!maySet(setpointPrivilege, 0))
        return;
    QString typed;
    if (!Prompter::instance().text(this, tr("Value to send"), tr("Value"), &typed) ||
        typed.isEmpty())
        return;
    QString value = typed;
    if (!formulaToAppend.isEmpty()) {
        // The typed value enters the picture's formula as a number only, never as script.
        if (!records::numberFromText(typed)) {
            Messagebox(tr("The value for %1 was not sent: it must be a number.")
                           .arg(withoutMarker(sendTo)),
                       warningBox);
            return;
        }
        bool error = false;
        value = m_dataStore.evaluateExpression(typed.trimmed() + QLatin1Char(' ') + formulaToAppend,
                                               scriptMode, &error);
        if (error)
            return;
    }
    if (!value.isEmpty())
        sendSetpoint(sendTo, value, QString(), QString(), QString());
}
