// Copyright (c) Vistrel developers
// Answers that feed the data store or speak to the main window rather than to one window.
#include "data/dbmemory.h"
#include "data/messagekind.h"
#include "link/responsedispatcher.h"
#include "net/answergroups.h"
#include "wire/framereader.h"

#include <QPair>
#include <QStringList>

namespace konfex {

namespace {

const char processSubscriptionSlot[] = "processSubscription(QString,QString,QString)";
const char updateTagRefSlot[] = "updateTagRef(QString,QString,QString,QString)";
const char buildTreeViewSlot[] = "buildTreeView()";

using KeyedStation = QPair<QString, StationRecord>;

/// One station of the tree answer; the coordinates and two texts are read and not used.
KeyedStation readStation(wire::FrameReader &reader)
{
    StationRecord record;
    record.setName(reader.readString());
    record.setGroup(reader.readString());
    record.setRecordNumber(reader.readUInt16());
    const QString key = reader.readString().trimmed();
    record.setScadaId(key);
    record.setPlantNumber(key);
    reader.readInt64(); // latitude, a double
    reader.readInt64(); // longitude, a double
    for (const QString &item : reader.readStringList())
        record.appendList1(item);
    for (const QString &item : reader.readStringList())
        record.appendList2(item);
    reader.readString();
    record.setTreeNumber1(reader.readUInt16());
    reader.readString();
    record.setTreeNumber2(reader.readUInt16());
    return {key, record};
}

// The station tree: counted stations after the reference and the count. A count beyond what
// the frame holds ends with the frame.
void buildStations(AnswerContext &context)
{
    constexpr int countField = 1;
    const quint16 count = quint16(context.field(countField).value<qint16>());
    if (count == 0)
        return;
    wire::FrameReader &reader = context.reader();
    QVector<KeyedStation> stations;
    for (int i = 0; i < count && !reader.atEnd(); ++i) {
        const KeyedStation station = readStation(reader);
        if (reader.isDamaged())
            break;
        stations.append(station);
    }
    if (DBMemory *store = qobject_cast<DBMemory *>(context.dataStore())) {
        context.post(store, [store, stations] {
            for (const KeyedStation &station : stations)
                store->setStation(station.first, station.second);
        });
    }
    context.deliver(context.window(), buildTreeViewSlot, Delivery::Queued, {});
}

// Pushed tags: each item holds its parts joined with "|"; missing parts are empty.
template<int partCount>
void deliverTagItems(AnswerContext &context)
{
    QObject *store = context.dataStore();
    if (!store)
        return;
    for (const QString &item : context.field(0).toStringList()) {
        const QStringList parts = item.split(QLatin1Char('|'));
        if constexpr (partCount == 3)
            context.deliver(store, context.handler().slot, Delivery::Queued,
                            {parts.value(0), parts.value(1), parts.value(2)});
        else
            context.deliver(store, context.handler().slot, Delivery::Queued,
                            {parts.value(0), parts.value(1), parts.value(2), parts.value(3)});
    }
}

// The server's own message, in its own words; it names the station twice.
void showConfigurationChange(AnswerContext &context)
{
    const QString text =
        QStringLiteral("De configuratie van %1 is gewijzigd.\n"
                       "Vezuzav moet opnieuw worden opgestart om de wijzingen over te nemen.\n"
                       "Eventuele statuswijzigingen mbt. %1 worden niet meer doorgegeven.")
            .arg(context.field(0).toString());
    context.deliver(context.mainWindow(), messageboxSlot, Delivery::Queued,
                    {text, messagekind::error});
}

} // namespace

QVector<AnswerHandler> dataStoreAnswers()
{
    using F = wire::FieldType;
    return {
        // The count; the stations follow it.
        customAnswer(queuedAnswer(102, {F::Int16}, buildTreeViewSlot), &buildStations),
        customAnswer(
            dataStoreAnswer(104, {F::StringList}, processSubscriptionSlot, Delivery::Queued),
            &deliverTagItems<3>),
        customAnswer(dataStoreAnswer(106, {F::StringList}, updateTagRefSlot, Delivery::Queued),
                     &deliverTagItems<4>),
        droppedAnswer(107, {F::StringList}),
        customAnswer(mainWindowAnswer(116, {F::String}, messageboxSlot, Delivery::Queued),
                     &showConfigurationChange),
        droppedAnswer(360, {F::Int16, F::String, F::Int16, F::ByteArray}),
    };
}

} // namespace konfex
