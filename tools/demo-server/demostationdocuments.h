// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QString>

class DemoNetwork;

/// The documentation the demo server keeps of each station, as the station documents window
/// asks for it: the station's information page "BG001.html" (answer 131 to request 141), the
/// document list of tool box pages with captions and ids (answer 154) and the documents
/// themselves, small PDF files (answer 156).
class DemoStationDocuments
{
public:
    struct Document
    {
        QString fileName;
        QByteArray bytes;
    };

    explicit DemoStationDocuments(const DemoNetwork &network);

    /// "BG" and the station number in three digits, ".html".
    static QString pageName(int station);
    /// The information page (HTML, UTF-8); empty for a station the network lacks.
    QByteArray page(int station) const;
    /// "group|caption|id|caption|id" records joined by ";"; empty for an unknown station.
    QByteArray documentList(int station) const;
    /// The document of an id from the list; no name and no bytes for an unknown id.
    Document document(const QString &id) const;

private:
    const DemoNetwork &m_network;
};
