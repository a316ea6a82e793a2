// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

#include <optional>

/// A station's link description as the server keeps it: "own reference;pumps to;pumped from",
/// each list "|"-separated, an item of digits only (or none) a station reference, any other
/// item the free text of a station the system does not know.
class StationLinkDescription
{
public:
    /// One list as the window shows it: the references joined with ",", and the last free text
    /// when the list holds one.
    struct List
    {
        QString references;
        std::optional<QString> freeText;
    };

    /// What the administrator changed in the window's boxes; a box left as it was shown is
    /// unset. Typed texts still hold the blanks around them.
    struct Edits
    {
        std::optional<QString> pumpsToReferences;
        std::optional<QString> pumpsToText;
        std::optional<QString> pumpedFromText;
    };

    /// Reads the text after its own reference; a missing part reads as one empty reference.
    static StationLinkDescription read(const QString &text);
    /// The description to save: the one read, as it was read, with only the lists the edits
    /// touch rebuilt. A rebuilt list holds its references (the typed ones, "," separated and
    /// trimmed, else those read), the free texts the box could not show, then the box's text
    /// (typed ones trimmed). Pumped-from references are the server's and go back as read.
    /// Without a description read it starts from `stationRef`. The caller refuses "|" and ";"
    /// in what was typed: the description has no escape.
    QString written(const QString &stationRef, const Edits &edits) const;
    /// A description composed from the boxes alone, as when the server sent none.
    static QString compose(const QString &stationRef, const QString &pumpsToReferences,
                           const QString &pumpsToText, const QString &pumpedFromText);

    const List &pumpsTo() const { return m_pumpsTo.shown; }
    const List &pumpedFrom() const { return m_pumpedFrom.shown; }

private:
    /// One list as read: what the window shows of it and its items as they stood.
    struct Items
    {
        List shown;
        QStringList references;
        QStringList freeTexts;
    };

    static Items readList(const QString &part);
    static QString rebuilt(const Items &items, const std::optional<QString> &references,
                           const std::optional<QString> &freeText);

    /// The parts as read, empty when nothing was read.
    QStringList m_parts;
    Items m_pumpsTo;
    Items m_pumpedFrom;
};
