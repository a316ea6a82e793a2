// Copyright (c) Vistrel developers
#include "records/latin1.h"

#include <QTest>

// Checks the conversion between QString and 8-bit Latin-1 strings in both directions, with the two
// cases that lose text: bytes after a NUL and characters Latin-1 lacks.
class tst_Latin1 : public QObject
{
    Q_OBJECT
private slots:
    void eightBitTextsAreLatin1UpToTheFirstNul();
    void charactersOutsideLatin1BecomeQuestionMarks();
};

void tst_Latin1::eightBitTextsAreLatin1UpToTheFirstNul()
{
    // The length 9 keeps the NUL and the tail in the string; without it the constructor would
    // itself stop at the NUL.
    QCOMPARE(records::fromLatin1(std::string("Caf\xe9\0tail", 9)), QStringLiteral("Caf\u00e9"));
    QCOMPARE(records::fromLatin1(std::string()), QString());
    // The literal is split because a hex escape takes every hex digit that follows, and C is one.
    QCOMPARE(records::toLatin1(QStringLiteral("\u00b0C")), std::string("\xb0"
                                                                       "C"));
}

void tst_Latin1::charactersOutsideLatin1BecomeQuestionMarks()
{
    QCOMPARE(records::toLatin1(QStringLiteral("\u20ac 5")), std::string("? 5"));
}

QTEST_GUILESS_MAIN(tst_Latin1)
#include "tst_latin1.moc"
