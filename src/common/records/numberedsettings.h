// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>
#include <tuple>

/// A numbered set of settings: three 8-bit texts, four numbers, three byte-wide numbers and
/// three flags. It travels as 14 "|"-separated fields: number, valueA, valueB, text1, text2,
/// valueD, valueC, byteA, byteB, byteC, flagA, flagC, flagB, text3.
class NumberedSettings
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
    int valueA() const { return m_valueA; }
    void setValueA(int value) { m_valueA = value; }
    int valueB() const { return m_valueB; }
    void setValueB(int value) { m_valueB = value; }
    int valueC() const { return m_valueC; }
    void setValueC(int value) { m_valueC = value; }
    int valueD() const { return m_valueD; }
    void setValueD(int value) { m_valueD = value; }
    quint8 byteA() const { return m_byteA; }
    void setByteA(quint8 value) { m_byteA = value; }
    quint8 byteB() const { return m_byteB; }
    void setByteB(quint8 value) { m_byteB = value; }
    quint8 byteC() const { return m_byteC; }
    void setByteC(quint8 value) { m_byteC = value; }
    bool flagA() const { return m_flagA; }
    void setFlagA(bool value) { m_flagA = value; }
    bool flagB() const { return m_flagB; }
    void setFlagB(bool value) { m_flagB = value; }
    bool flagC() const { return m_flagC; }
    void setFlagC(bool value) { m_flagC = value; }

    /// An empty text when a text holds "|", with the reason in `errorMessage`.
    static std::string toText(const NumberedSettings &settings, QString *errorMessage = nullptr);
    /// 1 when read, 0 for fewer than 14 fields, -1 for an empty text; a refused text leaves the
    /// settings as they were. A flag is set by a number above 0.
    static int fromText(NumberedSettings &settings, const QString &text);
    /// True when all 14 fields are equal.
    static bool equals(const NumberedSettings &first, const NumberedSettings &second);

private:
    auto fields() const
    {
        return std::tie(m_number, m_text1, m_text2, m_valueA, m_valueB, m_valueC, m_byteA, m_byteB,
                        m_byteC, m_valueD, m_flagA, m_flagB, m_flagC, m_text3);
    }

    int m_number = 0;
    std::string m_text1;
    std::string m_text2;
    int m_valueA = 0;
    int m_valueB = 0;
    int m_valueC = 0;
    quint8 m_byteA = 0;
    quint8 m_byteB = 0;
    quint8 m_byteC = 0;
    int m_valueD = 0;
    bool m_flagA = false;
    bool m_flagB = false;
    bool m_flagC = false;
    std::string m_text3;
};
