// Copyright (c) Vistrel developers
#include "shell/setpointsender.h"

#include "core/fieldcheck.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "net/tcpclient.h"
#include "records/recordtext.h"
#include "ui/fieldtable.h"
#include "shell/logging.h"
#include "shell/plainquestion.h"
#include "ui/prompter.h"

#include <QLocale>
#include <QTextDocument>
#include <QtNumeric>

#include <optional>

const int SetpointSender::defaultPrivilege = int(Privilege::AcknowledgeAlarms);

namespace {
/// `DBMemory::evaluateExpression` runs the expression as a script.
constexpr int scriptMode = 0;
const QChar setpointSeparator = QLatin1Char('|');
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
        return SetpointSender::tr(
                   "The value for %1 was not sent: it must be a number from %2 to %3.")
            .arg(tag)
            .arg(*lowest)
            .arg(*highest);
    if (lowest)
        return SetpointSender::tr(
                   "The value for %1 was not sent: it must be a number of at least %2.")
            .arg(tag)
            .arg(*lowest);
    return SetpointSender::tr("The value for %1 was not sent: it must be a number of at most %2.")
        .arg(tag)
        .arg(*highest);
}
} // namespace

fieldcheck::Rule SetpointSender::valueRule()
{
    return fieldcheck::Rule::text(tr("Value"), fieldtable::longestText, true,
                                  QString(setpointSeparator));
}

SetpointSender::SetpointSender(DBMemory &store, TcpClient &client, QWidget *window, Warning warn)
    : m_store(store)
    , m_client(client)
    , m_window(window)
    , m_warn(std::move(warn))
{}

bool SetpointSender::maySet(int privilege, int station) const
{
    const int write = int(Access::Write);
    return station > 0 ? m_store.hasStationPrivilege(privilege, write, station)
                       : m_store.hasPrivilege(privilege, write);
}

void SetpointSender::send(const QString &tagRef, const QString &value, const QString &ackText,
                          const QString &min, const QString &max, int privilege, int station)
{
    QString tag = withoutMarker(tagRef);
    if (tag.contains(QLatin1Char('.')))
        tag = m_store.resolveTagName(tag);
    const bool clientTag = isClientTag(tag);
    // Asking for a value needs the right; a given value for a tag of the server needs it too.
    const bool asksValue = value.isEmpty();
    if ((asksValue || !clientTag) && !maySet(privilege, station)) {
        qCWarning(lcShellSetpoints) << "setpoint for" << tag << "refused: no right" << privilege;
        if (!asksValue)
            m_warn(tr("You have no right to change this value."));
        return;
    }
    if (!ackText.isEmpty() &&
        askPlainQuestion(m_window, tr("Vistrel"), ackText, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::NoButton) == QMessageBox::No)
        return;

    QString toSet = value;
    if (asksValue) {
        QString label = min.isEmpty() ? QStringLiteral("Waarde")
                                      : QStringLiteral("Waarde [%1-%2]").arg(min, max);
        // Bounds come from pictures: never shown as rich text.
        if (Qt::mightBeRichText(label))
            label = label.toHtmlEscaped();
        if (!Prompter::instance().text(m_window, tr("Te versturen waarde"), label, &toSet) ||
            toSet.isEmpty())
            return;
    }
    // The payload has no escape: a "|" in the value would make another item of it.
    if (!clientTag && toSet.contains(setpointSeparator)) {
        m_warn(tr("The value for %1 was not sent: it may not hold the character \"|\".").arg(tag));
        return;
    }
    // It travels as Latin-1 on one line, as the server keeps it.
    if (const QString problem = fieldcheck::check(valueRule(), toSet);
        !clientTag && !problem.isEmpty()) {
        m_warn(tr("The value for %1 was not sent: %2").arg(tag, problem));
        return;
    }
    const QString refusal = rangeRefusal(tag, &toSet, min, max);
    if (!refusal.isEmpty()) {
        qCDebug(lcShellSetpoints) << "setpoint for" << tag << "outside its bounds";
        m_warn(refusal);
        return;
    }

    if (clientTag || isUserTag(tag))
        m_store.updateTagRef(tag, toSet, toSet, toSet);
    if (clientTag)
        return;
    qCDebug(lcShellSetpoints) << "setpoint for" << tag;
    m_client.sendSetpoint({tag + setpointSeparator + toSet}, m_store.userId());
}

void SetpointSender::send(const QStringList &items, int privilege, int station)
{
    // Items of the client's own tags and of user tags are set here only; the rest go out as
    // they stand: the callers pass server tag names.
    QStringList toSend;
    QVector<QPair<QString, QString>> toSet;
    for (const QString &entry : items) {
        const QString item = withoutMarker(entry);
        if (!isClientTag(item) && !isUserTag(item)) {
            toSend << item;
            continue;
        }
        const int separator = item.indexOf(setpointSeparator);
        if (separator >= 0)
            toSet.append({item.left(separator), item.mid(separator + 1)});
    }
    // The client's own items need no right: they are set whatever becomes of the rest.
    for (const auto &tagValue : qAsConst(toSet))
        m_store.updateTagRef(tagValue.first, tagValue.second, tagValue.second, tagValue.second);
    if (!toSend.isEmpty() && !maySet(privilege, station)) {
        qCWarning(lcShellSetpoints) << toSend.size() << "setpoints refused: no right" << privilege;
        m_warn(tr("You have no right to change these values."));
        return;
    }
    m_client.sendSetpoint(toSend, m_store.userId());
}

void SetpointSender::askAndSend(const QString &sendTo, const QString &formulaToAppend)
{
    if (!maySet(defaultPrivilege, 0))
        return;
    QString typed;
    if (!Prompter::instance().text(m_window, tr("Value to send"), tr("Value"), &typed) ||
        typed.isEmpty())
        return;
    // A number typed is read as every typed decimal is ("0,5" goes as 0.5); one that reads two
    // ways ("1,000") goes nowhere.
    if (fieldcheck::readsTwoWays(typed)) {
        m_warn(tr("The value for %1 was not sent: %2")
                   .arg(withoutMarker(sendTo), fieldcheck::decimalProblem(typed, -qInf(), qInf())));
        return;
    }
    const bool number = fieldcheck::decimalValue(typed).has_value();
    QString value = number ? fieldcheck::decimalText(typed) : typed;
    if (!formulaToAppend.isEmpty()) {
        // The typed value enters the picture's formula as a number only, never as script.
        if (!number) {
            m_warn(tr("The value for %1 was not sent: it must be a number.")
                       .arg(withoutMarker(sendTo)));
            return;
        }
        bool error = false;
        value = m_store.evaluateExpression(value + QLatin1Char(' ') + formulaToAppend, scriptMode,
                                           &error);
        if (error)
            return;
    }
    if (!value.isEmpty())
        send(sendTo, value, QString(), QString(), QString(), defaultPrivilege, 0);
}
