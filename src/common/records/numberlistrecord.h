// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>
#include <vector>

/// A number with three 8-bit texts, a value and two lists of positive numbers, as
/// "number|text1|text2|text3|value|list1|list2" with the lists joined by ",".
class NumberListRecord
{
public:
    int number() const { return m_number; }
    void setNumber(int value) { m_number = value; }
    const std::string &text1() const { return m_text1; }
    void setText1(const std::string &value) { m_text1 = value; }
    const std::string &text2() const { return m_text2; }
    void setText2(const std::string &value) { m_text2 = value; }
    const std::string &text3() const { return m_text3; }
    void setText3(const std::string &value) { m_text3 = value; }
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }
    /// The reader keeps only numbers above 0.
    const std::vector<int> &list1() const { return m_list1; }
    const std::vector<int> &list2() const { return m_list2; }
    void addToList1(int value) { m_list1.push_back(value); }
    void addToList2(int value) { m_list2.push_back(value); }

    /// An empty text when a text holds "|", with the reason in `errorMessage`.
    static std::string toText(const NumberListRecord &record, QString *errorMessage = nullptr);
    /// 1 when read, 0 for fewer than 7 fields, -1 for an empty text; a refused text leaves the
    /// record as it was. List items above 0 are appended; others are dropped.
    static int fromText(NumberListRecord &record, const QString &text);

private:
    int m_number = 0;
    std::string m_text1;
    std::string m_text2;
    std::string m_text3;
    int m_value = 0;
    std::vector<int> m_list1;
    std::vector<int> m_list2;
};
