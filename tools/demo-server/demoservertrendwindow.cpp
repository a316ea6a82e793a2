// Copyright (c) Vistrel developers
// The demo server's answers of the trend windows' period bar and export: the stored range
// (138 → 139) and the CSV of the asked trends over a period (232 → 233).
#include "demoserver.h"

#include "core/clock.h"
#include "logging.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QDateTime>

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

namespace {
const QLatin1String trendStampFormat("yyyyMMddHHmmss");
constexpr qint16 csvWritten = 1;
constexpr qint16 csvPeriodError = -1;
constexpr qint16 csvRequestError = -3;
/// The longest export the demo answers (days), as a server would refuse a huge one.
constexpr qint64 longestExportDays = 400;
constexpr qint64 secondsPerDay = 86400;
/// The time column of the CSV text.
const QLatin1String csvStampFormat("yyyy-MM-dd HH:mm:ss");

/// The trend references of the export list: the last field of a "&station - description|unit|
/// reference" item, or a bare reference; fixed values name no trend.
QStringList exportedTrends(const QString &list)
{
    QStringList references;
    for (const QString &item : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList fields = item.split(QLatin1Char('|'));
        if (item.startsWith(QLatin1Char('&')) && fields.size() >= 3)
            references.append(fields.at(2));
        else if (fields.size() == 1)
            references.append(fields.at(0));
    }
    return references;
}

QString quoted(const QString &text)
{
    QString inner = text;
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}
} // namespace

void DemoServer::answerTrendWindow()
{
    answerLoggedOn(138, [](const ReceivedRequest &request) {
        const qint16 reference = request.reader().readInt16();
        const QDateTime now = Clock::instance().now();
        return QList<QByteArray>{FrameWriter::frame(139, reference,
                                                    now.addYears(-1).toString(trendStampFormat),
                                                    now.toString(trendStampFormat))};
    });
    answerLoggedOn(232, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QString fileName = reader.readString();
        bool unpacked = false;
        const QByteArray list = wire::unpackPayload(compression, reader.readByteArray(),
                                                    wire::defaultUncompressLimit, &unpacked);
        const QDateTime begin = QDateTime::fromString(reader.readString(), trendStampFormat);
        const QDateTime end = QDateTime::fromString(reader.readString(), trendStampFormat);
        auto answer = [&](qint16 status, const QByteArray &text) {
            return QList<QByteArray>{FrameWriter::frame(233, reference, status, fileName,
                                                        compression,
                                                        packedFor(compression, text))};
        };
        if (!unpacked)
            return answer(csvRequestError, QByteArray());
        if (!begin.isValid() || !end.isValid() || end < begin ||
            begin.secsTo(end) > longestExportDays * secondsPerDay)
            return answer(csvPeriodError, QByteArray());
        const QStringList trends = exportedTrends(QString::fromLatin1(list));
        // One row per stamp, a column per trend; a trend without a sample at a stamp leaves
        // its cell empty.
        QMap<qint64, QStringList> rows;
        for (int column = 0; column < trends.size(); ++column) {
            for (const DemoTrends::Sample &sample :
                 m_trends.samples(trends.at(column), begin.toSecsSinceEpoch(),
                                  end.toSecsSinceEpoch())) {
                QStringList &row = rows[sample.second];
                while (row.size() < trends.size())
                    row.append(QString());
                row[column] = QString::number(sample.value, 'f', 2);
            }
        }
        QStringList header{quoted(QStringLiteral("Time"))};
        for (const QString &trend : trends)
            header.append(quoted(trend));
        QString text = header.join(QLatin1Char(',')) + QLatin1String("\r\n");
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            text += QDateTime::fromSecsSinceEpoch(it.key()).toString(csvStampFormat) +
                    QLatin1Char(',') + it.value().join(QLatin1Char(',')) + QLatin1String("\r\n");
        }
        qCInfo(lcDemo) << "CSV export of" << trends.size() << "trends," << rows.size() << "rows";
        return answer(csvWritten, text.toLatin1());
    });
}
