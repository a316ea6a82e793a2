// Copyright (c) Vistrel developers
#include "demostationdocuments.h"

#include "demonetwork.h"

#include <QStringList>

#include <algorithm>

namespace {
// Makes a station's papers on request, from the network's station list and a constant table, with
// no files on disk. documentList hands out the ids and document takes one back and builds the PDF
// afresh; both get the id from documentId, so the two stay in step. page works apart from the
// table, on the station's own fields. The object holds only a reference to the network, which must
// outlive it.
constexpr int documentDigits = 3;

struct DocumentKind
{
    // Kinds with the same page must stand next to each other, because documentList opens a new
    // record whenever this text differs from the row before.
    const char *page;
    const char *caption;
    const char *file;
    const char *lines[3];
};

// Each station has the same three documents; the id is "D", the station in three digits, "-"
// and the document's place in this table from 1.
constexpr DocumentKind documentKinds[] = {
    {"Handleidingen",
     "Bedieningsvoorschrift",
     "Bedieningsvoorschrift",
     {"Pomp 1 start boven 1.50 m, pomp 2 boven 1.70 m.",
      "Beide pompen stoppen onder 0.60 m.", "Alarm hoogwater boven 1.80 m."}},
    {"Handleidingen",
     "Onderhoudsschema",
     "Onderhoudsschema",
     {"Wekelijks: roosters reinigen.", "Maandelijks: niveaumeting controleren.",
      "Jaarlijks: pompen en afsluiters reviseren."}},
    {"Tekeningen",
     "Situatietekening",
     "Situatietekening",
     {"Kelder met twee dompelpompen.", "Persleiding naar de boezem.",
      "Schakelkast en telemetrie in het dienstgebouw."}}};
constexpr int documentCount = int(sizeof(documentKinds) / sizeof(documentKinds[0]));

QString documentId(int station, int index)
{
    return QStringLiteral("D%1-%2").arg(station, documentDigits, 10, QLatin1Char('0')).arg(index + 1);
}

/// A PDF string literal: backslash and parentheses escaped, Latin-1.
QByteArray pdfText(const QString &text)
{
    QByteArray escaped = text.toLatin1();
    // The backslash goes first; done last, it would double the backslashes just put before the
    // parentheses. The text a(b) ends up as (a\(b\)).
    escaped.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    return '(' + escaped + ')';
}

/// A one-page PDF document of a title and a few lines in a standard font (no embedded fonts).
QByteArray onePagePdf(const QString &title, const QStringList &lines)
{
    // Td puts the title at height 780 on a page 842 high, and TL sets the 24 points that each T*
    // moves down, so three lines land at 756, 732 and 708.
    QByteArray content = "BT /F1 18 Tf 56 780 Td 24 TL " + pdfText(title) + " Tj /F1 12 Tf";
    for (const QString &line : lines)
        content += " T* " + pdfText(line) + " Tj";
    content += " ET";
    // The order is fixed: an object's number is its place here plus 1, and references such as 2 0
    // R rely on it. Length counts the finished content alone, without the line breaks around it.
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it is the byte position where its "1 0 obj"
        // begins.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int table = pdf.size();
    // Entry 0 is the head of the free list, so five objects give a table of six entries, "0 6".
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // An entry has to be exactly 20 bytes with its line end, hence the ten padded digits and the
    // space before the newline.
    for (const int offset : qAsConst(offsets))
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}
} // namespace

DemoStationDocuments::DemoStationDocuments(const DemoNetwork &network)
    : m_network(network)
{}

QString DemoStationDocuments::pageName(int station)
{
    return QStringLiteral("BG%1.html").arg(station, documentDigits, 10, QLatin1Char('0'));
}

QByteArray DemoStationDocuments::page(int station) const
{
    for (const DemoNetwork::Station &known : m_network.stations()) {
        if (known.number != station)
            continue;
        const QString name = known.name.toHtmlEscaped();
        return QStringLiteral(
                   "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                   "<body style=\"font-family: sans-serif\"><h2>%1</h2><table>"
                   "<tr><td>Station</td><td>%2 (%3)</td></tr>"
                   "<tr><td>Groep</td><td>%4</td></tr>"
                   "<tr><td>Ligging</td><td>%5 N, %6 O</td></tr>"
                   "<tr><td>Pompen</td><td>2 dompelpompen</td></tr></table>"
                   "<p>De documenten van het station staan rechts.</p></body></html>")
            .arg(name)
            .arg(known.number)
            .arg(known.label.toHtmlEscaped(), known.group.toHtmlEscaped())
            .arg(known.latitude, 0, 'f', 3)
            .arg(known.longitude, 0, 'f', 3)
            .toUtf8();
    }
    return {};
}

QByteArray DemoStationDocuments::documentList(int station) const
{
    // An unknown station is turned away first, since the loop below works from the table and would
    // make ids for whatever number it is given.
    const auto &stations = m_network.stations();
    if (std::none_of(stations.cbegin(), stations.cend(),
                     [station](const DemoNetwork::Station &known) { return known.number == station; }))
        return {};
    QStringList records;
    QString page;
    for (int index = 0; index < documentCount; ++index) {
        const DocumentKind &kind = documentKinds[index];
        // page starts empty, so the first row always opens a record and records.last() has
        // something to extend. Station 1 gives
        // "Handleidingen|Bedieningsvoorschrift|D001-1|Onderhoudsschema|D001-2;Tekeningen|Situatietekening|D001-3".
        if (page != QLatin1String(kind.page)) {
            page = QLatin1String(kind.page);
            records.append(page);
        }
        records.last() += QLatin1Char('|') + QLatin1String(kind.caption) + QLatin1Char('|') +
                          documentId(station, index);
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

// Builds the ids of each station in turn and compares them, so no id is parsed and a malformed one
// simply matches nothing.
DemoStationDocuments::Document DemoStationDocuments::document(const QString &id) const
{
    for (const DemoNetwork::Station &station : m_network.stations()) {
        for (int index = 0; index < documentCount; ++index) {
            if (documentId(station.number, index) != id)
                continue;
            const DocumentKind &kind = documentKinds[index];
            QStringList lines;
            for (const char *line : kind.lines)
                lines.append(QLatin1String(line));
            return {station.label + QLatin1Char('_') + QLatin1String(kind.file) +
                        QLatin1String(".pdf"),
                    onePagePdf(station.name + QLatin1String(" - ") + QLatin1String(kind.caption),
                               lines)};
        }
    }
    return {};
}
