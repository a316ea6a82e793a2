// Copyright (c) Vistrel developers
#pragma once

#include <QString>
#include <QVector>

#include <functional>

/// The round-trip table of the windows that load a stored record and write it back (a dialog on
/// OK, a table on Save, Apply or Enrol): each row loads one window with a value at the edge of
/// what it can show, confirms it without an edit, and compares what went out with what came in.
/// A window writes back what it was given, not what its fields could show.
namespace untouchedcases {

/// What a window did with a record it was given and confirmed without an edit.
struct Outcome
{
    QString loaded;           ///< the record as given, in the form it is sent or stored in
    QString written;          ///< what OK, Save, Apply or Enrol sent or stored
    bool nothingSent = false; ///< the window sent and stored nothing: also a pass
    QString failure;          ///< set when the case could not be run (a window did not open)
};

/// One row: a window, loaded with one edge value.
struct Case
{
    QString window;
    QString edge;
    std::function<Outcome()> run;
};

inline QVector<Case> &all()
{
    static QVector<Case> cases;
    return cases;
}

/// Adds a row from a case file of the test, at start-up: `static const untouchedcases::Add
/// row{"Station properties", "template in another case", [] { ... }};` in an anonymous namespace.
struct Add
{
    Add(const QString &window, const QString &edge, std::function<Outcome()> run)
    {
        all().append({window, edge, std::move(run)});
    }
};

inline Outcome nothingSent()
{
    Outcome outcome;
    outcome.nothingSent = true;
    return outcome;
}

inline Outcome written(const QString &loaded, const QString &written)
{
    Outcome outcome;
    outcome.loaded = loaded;
    outcome.written = written;
    return outcome;
}

inline Outcome failed(const QString &why)
{
    Outcome outcome;
    outcome.failure = why;
    return outcome;
}

} // namespace untouchedcases

/// The body of the table test: every row of `untouchedcases::all()`, in the order added.
#define UNTOUCHED_CASES_TEST(Class)                                                               \
    void Class::confirmedUneditedWritesBackWhatItWasGiven_data()                                  \
    {                                                                                             \
        QTest::addColumn<int>("index");                                                           \
        const auto &cases = untouchedcases::all();                                                \
        if (cases.isEmpty())                                                                      \
            QSKIP("no case file adds a row");                                                     \
        for (int i = 0; i < cases.size(); ++i)                                                    \
            QTest::newRow(qPrintable(cases.at(i).window + QLatin1String(": ") + cases.at(i).edge)) \
                << i;                                                                             \
    }                                                                                             \
    void Class::confirmedUneditedWritesBackWhatItWasGiven()                                       \
    {                                                                                             \
        QFETCH(int, index);                                                                       \
        const untouchedcases::Outcome outcome = untouchedcases::all().at(index).run();            \
        if (!outcome.failure.isEmpty())                                                           \
            QFAIL(qPrintable(outcome.failure));                                                   \
        if (outcome.nothingSent)                                                                  \
            return;                                                                               \
        QCOMPARE(outcome.written, outcome.loaded);                                                \
    }
