// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

#include <array>

/// One sub-station of a station's DG ini text: name, address, latitude, longitude, the name of
/// its synoptic picture and its address-register object id, in the order the text holds them.
class SubStationRow
{
public:
    enum Field { Name, Address, Latitude, Longitude, PictureName, BagId, FieldCount };

    /// Parses one row of the text ("|"-separated). A row of four fields or fewer reads as six
    /// empty texts, one of five lacks only its object id; fields after the sixth, which the
    /// table does not show, are kept as they stand.
    static SubStationRow fromText(const QString &text);
    /// The six texts and any further fields joined with "|".
    QString toText() const;
    void assignTexts(const SubStationRow &other)
    {
        m_texts = other.m_texts;
        m_further = other.m_further;
    }
    void clear()
    {
        m_texts = {};
        m_further.clear();
    }

    const QString &text(int field) const { return m_texts.at(std::size_t(field)); }
    void setText(int field, const QString &text) { m_texts.at(std::size_t(field)) = text; }

    bool operator==(const SubStationRow &other) const
    {
        return m_texts == other.m_texts && m_further == other.m_further;
    }
    bool operator!=(const SubStationRow &other) const { return !(*this == other); }

private:
    std::array<QString, FieldCount> m_texts;
    QStringList m_further;
};
