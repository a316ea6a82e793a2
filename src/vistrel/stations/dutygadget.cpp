// Copyright (c) Vistrel developers
#include "stations/dutygadget.h"

#include "core/clock.h"
#include "net/tcpclient.h"
#include "ui_dutygadget.h"
#include "wire/compression.h"

namespace {
// Requests the duty roster of one station for the current calendar year and shows the names of its
// duty groups. A new station resets the labels and sends a request; the answer has to be accepted
// by m_request, after which dutyGroups() reads the groups from its first record.
constexpr int lastMonth = 12;
constexpr int lastDay = 31;
} // namespace

DutyGadget::DutyGadget(TcpClient *client, DBMemory *memory, const QString &station,
                       qint16 compression, QWidget *parent)
    : StationGadget(client, memory, compression, parent)
    , m_ui(std::make_unique<Ui::DutyGadget>())
    , m_request(&TcpClient::requestDutyRosterSchedule)
{
    m_ui->setupUi(this);
    clearStationInfo();
    updateStationInfo(station);
}

DutyGadget::~DutyGadget() = default;

void DutyGadget::clearStationInfo()
{
    m_ui->lbGroupName->setText(tr("None"));
    for (QLabel *label :
         {m_ui->lbUser, m_ui->lbStartDate, m_ui->lbStartTime, m_ui->lbEndDate, m_ui->lbEndTime})
        label->setText(noValue());
}

void DutyGadget::updateStationInfo(const QString &lokRef)
{
    clearStationInfo();
    const int year = Clock::instance().now().date().year();
    // The period runs from 1 January 00:00 to the end of 31 December.
    m_request.send(link(), widgetRef(), QDateTime(QDate(year, 1, 1), QTime(0, 0)),
                   endOf(QDate(year, lastMonth, lastDay)), lokRef);
}

void DutyGadget::responseDutyRosterSchedule(qint16 iCompressie, const QByteArray &qbaData)
{
    if (!m_request.takeAnswer())
        return;
    clearStationInfo();
    const QMap<QString, QString> groups =
        dutyGroups(QString::fromLatin1(wire::unpackPayload(iCompressie, qbaData)));
    // Without groups the "None" of the reset stays.
    if (groups.isEmpty())
        return;
    QStringList names;
    // The map is ordered by its keys as text, so group "10" comes before group "2".
    for (const QString &name : groups)
        names.append(name);
    m_ui->lbGroupName->setText(names.join(QStringLiteral(", ")));
}

// "1:North|2:;rest" gives 1 -> "North" and 2 -> "No groupname"; everything from the first ";" is
// ignored.
QMap<QString, QString> DutyGadget::dutyGroups(const QString &answer)
{
    QMap<QString, QString> groups;
    const QString first = answer.section(QLatin1Char(';'), 0, 0);
    if (first.isEmpty())
        return groups;
    const QStringList items = first.split(QLatin1Char('|'));
    for (const QString &item : items) {
        const int colon = item.indexOf(QLatin1Char(':'));
        // An item without a colon or without a number before it is skipped.
        if (colon < 1)
            continue;
        const QString name = item.mid(colon + 1);
        groups.insert(item.left(colon), name.isEmpty() ? tr("No groupname") : name);
    }
    return groups;
}
