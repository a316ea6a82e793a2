// Copyright (c) Vistrel developers
// Every window of the operator display that loads a stored record and writes it back, loaded
// with values at the edges of what it can show and confirmed without an edit: what it sends or
// stores equals what it was given, or it sends nothing. The rows come from the case files
// beside this one, one per area.
#include "untouchedcases.h"

#include <QTest>

class tst_UntouchedWindows : public QObject
{
    Q_OBJECT
private slots:
    void confirmedUneditedWritesBackWhatItWasGiven_data();
    void confirmedUneditedWritesBackWhatItWasGiven();
};

UNTOUCHED_CASES_TEST(tst_UntouchedWindows)

QTEST_MAIN(tst_UntouchedWindows)
#include "tst_untouchedwindows.moc"
