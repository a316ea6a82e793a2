// Copyright (c) Vistrel developers
#pragma once
#include <QString>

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

    /// Reads the text after its own reference; a missing part reads as one empty reference.
    static StationLinkDescription read(const QString &text);
    /// The description to save. References are typed "," separated and sent trimmed; "|" and
    /// ";" in the free texts become blanks, since the description has no escape. A pumps-to
    /// free text without references makes part 2 alone; pumped-from references are the
    /// server's and never sent.
    static QString compose(const QString &stationRef, const QString &pumpsToReferences,
                           const QString &pumpsToText, const QString &pumpedFromText);

    const List &pumpsTo() const { return m_pumpsTo; }
    const List &pumpedFrom() const { return m_pumpedFrom; }

private:
    static List readList(const QString &part);

    List m_pumpsTo;
    List m_pumpedFrom;
};
