// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// A number with four texts, as "number;text1;text2;text3;text4" or with "|" between them.
class TextQuad
{
public:
    TextQuad() = default;
    TextQuad(int number, const QString &text1, const QString &text2, const QString &text3,
             const QString &text4)
        : m_number(number)
        , m_text1(text1)
        , m_text2(text2)
        , m_text3(text3)
        , m_text4(text4)
    {}

    int number() const { return m_number; }
    const QString &text1() const { return m_text1; }
    const QString &text2() const { return m_text2; }
    const QString &text3() const { return m_text3; }
    const QString &text4() const { return m_text4; }

    /// The ";" form; a null text when a text holds ";", with the reason in `errorMessage`.
    static QString toText(const TextQuad &quad, QString *errorMessage = nullptr);
    /// The "|" form; a null text when a text holds "|", with the reason in `errorMessage`.
    static QString toBarText(const TextQuad &quad, QString *errorMessage = nullptr);

private:
    static QString joined(const TextQuad &quad, const QString &separator, QString *errorMessage);

    int m_number = 0;
    QString m_text1;
    QString m_text2;
    QString m_text3;
    QString m_text4;
};
