// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>

/// An entry of an ItemList: a named item with numbers, texts, a low and a high value and five
/// flags. It has two ";" layouts: its own text, and the slightly shorter one inside an ItemList
/// text, which leaves out `secondNumber`. Both carry `thirdText` only together with a
/// non-empty `extraText`.
class ItemListEntry
{
public:
    int number() const { return m_number; }
    void setNumber(int value) { m_number = value; }
    int secondNumber() const { return m_secondNumber; }
    void setSecondNumber(int value) { m_secondNumber = value; }
    int thirdNumber() const { return m_thirdNumber; }
    void setThirdNumber(int value) { m_thirdNumber = value; }
    const QString &name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    const QString &firstText() const { return m_firstText; }
    void setFirstText(const QString &value) { m_firstText = value; }
    const QString &secondText() const { return m_secondText; }
    void setSecondText(const QString &value) { m_secondText = value; }
    const QString &thirdText() const { return m_thirdText; }
    void setThirdText(const QString &value) { m_thirdText = value; }
    const QString &fourthText() const { return m_fourthText; }
    void setFourthText(const QString &value) { m_fourthText = value; }
    /// The texts carry two decimals.
    float lowValue() const { return m_lowValue; }
    void setLowValue(float value) { m_lowValue = value; }
    float highValue() const { return m_highValue; }
    void setHighValue(float value) { m_highValue = value; }
    const std::string &extraText() const { return m_extraText; }
    void setExtraText(const std::string &value) { m_extraText = value; }
    bool firstFlag() const { return m_firstFlag; }
    void setFirstFlag(bool value) { m_firstFlag = value; }
    bool secondFlag() const { return m_secondFlag; }
    void setSecondFlag(bool value) { m_secondFlag = value; }
    bool thirdFlag() const { return m_thirdFlag; }
    void setThirdFlag(bool value) { m_thirdFlag = value; }
    bool fourthFlag() const { return m_fourthFlag; }
    void setFourthFlag(bool value) { m_fourthFlag = value; }
    /// True for a new entry.
    bool fifthFlag() const { return m_fifthFlag; }
    void setFifthFlag(bool value) { m_fifthFlag = value; }

    /// The entry's own text: 14 fields, or 16 with extraText and thirdText. An empty text when
    /// a text holds ";", with the reason in `errorMessage`.
    static std::string toText(const ItemListEntry &entry, QString *errorMessage = nullptr);
    /// Reads the entry's own text: 1 when read, -1, leaving the entry as it was, for fewer than
    /// 9 fields. Later fields are read as far as the text has them.
    static int fromText(ItemListEntry &entry, const QString &text);
    /// The layout inside an ItemList text: 13 fields, or 15 with extraText and thirdText. An
    /// empty text when a text holds ";" or "|", with the reason in `errorMessage`.
    static std::string toListText(const ItemListEntry &entry, QString *errorMessage = nullptr);
    /// Reads the layout inside an ItemList text, each field only when the text has it.
    static void fromListText(ItemListEntry &entry, const QString &text);

private:
    int m_number = 0;
    int m_secondNumber = 0;
    int m_thirdNumber = 0;
    QString m_name;
    QString m_firstText;
    QString m_secondText;
    QString m_thirdText;
    QString m_fourthText;
    float m_lowValue = 0;
    float m_highValue = 0;
    std::string m_extraText;
    bool m_firstFlag = false;
    bool m_secondFlag = false;
    bool m_thirdFlag = false;
    bool m_fourthFlag = false;
    bool m_fifthFlag = true;
};
