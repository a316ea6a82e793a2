// Copyright (c) Vistrel developers
#pragma once
#include "records/itemlistentry.h"

#include <QMap>
#include <QString>

#include <array>
#include <string>

/// A numbered, named list of ItemListEntry records with four numbers of its own. It travels as
/// a ";" header "number;name;secondText;thirdText;n1;n2;n3;n4", then "|" and an entry per
/// entry. A list without entries has no "|" and is not read back.
class ItemList
{
public:
    static constexpr int numberCount = 4;

    int number() const { return m_number; }
    void setNumber(int value) { m_number = value; }
    const QString &name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    const QString &secondText() const { return m_secondText; }
    void setSecondText(const QString &value) { m_secondText = value; }
    const QString &thirdText() const { return m_thirdText; }
    void setThirdText(const QString &value) { m_thirdText = value; }
    /// Read from a ninth header field; not written.
    int extraNumber() const { return m_extraNumber; }
    void setExtraNumber(int value) { m_extraNumber = value; }
    const std::array<int, numberCount> &numbers() const { return m_numbers; }
    /// Sets number 0 to 3; other indexes change nothing.
    void setNumberAt(int index, int value);

    /// Numbered from 1 in the order added.
    const QMap<int, ItemListEntry> &entries() const { return m_entries; }
    /// Adds a copy numbered one above the count of entries.
    void addEntry(const ItemListEntry &entry);

    /// An empty text when a text holds ";" or "|", with the reason in `errorMessage`.
    static std::string toText(const ItemList &list, QString *errorMessage = nullptr);
    /// 1 when read, 0 when the text has no "|" after a header, -1 for an empty text; a refused
    /// text leaves the list as it was. Header fields the text lacks become 0 or empty; every
    /// piece after a "|", even an empty one, adds an entry.
    static int fromText(ItemList &list, const QString &text);

private:
    int m_number = 0;
    QString m_name;
    QString m_secondText;
    QString m_thirdText;
    int m_extraNumber = 0;
    std::array<int, numberCount> m_numbers{};
    QMap<int, ItemListEntry> m_entries;
};
