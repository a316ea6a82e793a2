// Copyright (c) Vistrel developers
// The demo server's answers of the report windows: templates (149 → 150, 198 → 199), reports
// (200 → 201, 230 → 231, or 202), saved configurations (223 → 224, 225 → 226; deleted by 227,
// which has no answer), automatic report entries (243 → 244; their save 241 → 242 is answered
// beside the configuration program's automatic reports) and the standard report (209 → 210).
#include "demoserver.h"

#include "logging.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

// Supplies templates, finished reports, saved configurations, automatic report entries and the
// standard report from m_reports. HTML and CSV reports run through one shared lambda and part ways
// only in their parameters, file name and frame number. A saved configuration is kept under its
// name, which 225 uses to fetch it and 227 to delete it. Where a request names a compression the
// answer uses it; the reports themselves are packed with 1.
void DemoServer::answerReports()
{
    answerLoggedOn(149, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readString(); // the language: the demo's templates have one
        return QList<QByteArray>{
            FrameWriter::frame(150, reference, qint16(0), m_reports.templateList())};
    });
    answerLoggedOn(198, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(199, request, m_reports.stationTemplates())};
    });
    // Both report handlers hold a copy of this lambda, so it stays usable after the method
    // returns. The flag tells 230 (CSV) from 200 (HTML).
    const auto report = [this](const ReceivedRequest &request, bool csv) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        QString parameters = reader.readString();
        QString fileName;
        // A CSV request puts the wanted file name in front of the parameters: "day.csv|a|b" gives
        // the file name "day.csv" and the parameters "a|b". The name has to be cut off before
        // readRequest sees the string. Without a '|' the whole string is the name and the
        // parameters are empty.
        if (csv) {
            fileName = parameters.section(QLatin1Char('|'), 0, 0);
            parameters = parameters.section(QLatin1Char('|'), 1);
        }
        DemoReports::Request wanted;
        QString error;
        // readRequest fills either the wanted report or the error text. Both kinds of report
        // refuse with 202, which carries -1 and that text, and no report is built.
        if (!DemoReports::readRequest(parameters, &wanted, &error))
            return QList<QByteArray>{FrameWriter::frame(202, reference, qint16(-1), error)};
        const QByteArray body = csv ? m_reports.csvReport(wanted) : m_reports.htmlReport(wanted);
        // A CSV report returns under the name the request gave. An HTML report is named after its
        // template, so the template "Day" comes back as "Day.html".
        const QString name = csv ? fileName : wanted.templateName + QStringLiteral(".html");
        return QList<QByteArray>{
            FrameWriter::frame(csv ? 231 : 201, reference, name, qint16(1), packedFor(1, body))};
    };
    answerLoggedOn(200, [report](const ReceivedRequest &request) { return report(request, false); });
    answerLoggedOn(230, [report](const ReceivedRequest &request) { return report(request, true); });

    answerLoggedOn(223, [this](const ReceivedRequest &request) {
        const NamedText save = readNamedText(request, true);
        // A configuration is stored only if its payload could be unpacked and neither name nor
        // text is empty. Otherwise the answer carries 0 and the store is not called, so a
        // configuration already kept under that name remains.
        const bool kept = save.unpacked && !save.name.isEmpty() && !save.text.isEmpty();
        if (kept)
            m_reports.storeConfiguration(save.name, save.text);
        qCInfo(lcDemo) << "report configuration" << save.name << (kept ? "saved" : "refused");
        return QList<QByteArray>{
            FrameWriter::frame(224, save.reference, save.name, qint16(kept ? 1 : 0))};
    });
    answerLoggedOn(225, [this](const ReceivedRequest &request) {
        // The second argument is false because a fetch uses just the name and the compression,
        // while the save in 223 also uses the text.
        const NamedText asked = readNamedText(request, false);
        return QList<QByteArray>{
            FrameWriter::frame(226, asked.reference, asked.name, asked.compression,
                               packedFor(asked.compression, m_reports.configuration(asked.name)))};
    });
    answerLoggedOn(227, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        reader.readInt16();
        const QString name = reader.readString();
        qCInfo(lcDemo) << "report configuration" << name
                       << (m_reports.removeConfiguration(name) ? "deleted" : "not kept");
        return QList<QByteArray>();
    });

    answerLoggedOn(243, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QString prefix = reader.readString();
        const QString type = reader.readString();
        // The file name is the last of three texts that together select the entry, and the only
        // one repeated in the answer.
        const QString fileName = reader.readString();
        return QList<QByteArray>{FrameWriter::frame(
            244, reference, fileName, compression,
            packedFor(compression, m_reports.autoReportEntry(prefix, type, fileName)))};
    });
    answerLoggedOn(209, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readInt16(); // the compression flag, always -1
        const quint16 station = reader.readUInt16();
        const qint16 type = reader.readInt16();
        // Text that does not fit the pattern gives an invalid QDate, which standardReport then
        // receives.
        const QDate date = QDate::fromString(reader.readString(), QStringLiteral("yyyyMMdd"));
        // Station and type are repeated so that the answer tells which report it holds. The body
        // is packed with 1 and the frame names the same value, so the two must change together.
        return QList<QByteArray>{FrameWriter::frame(
            210, reference, qint16(1), station, type,
            packedFor(1, m_reports.standardReport(station, type, date)))};
    });
}
