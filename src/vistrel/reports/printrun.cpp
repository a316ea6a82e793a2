// Copyright (c) Vistrel developers
#include "reports/printrun.h"

#include <QPrinter>

#include <algorithm>

// Lists the pages in printing order. Pages 2 to 3 in two copies give 2, 3, 2, 3 collated and 2, 2,
// 3, 3 otherwise; lastPageFirst turns the range round before it is repeated.
QVector<int> PrintRun::sequence() const
{
    QVector<int> pages;
    // A range or copy count that makes no sense yields no pages.
    if (fromPage < 1 || toPage < fromPage || copies < 1)
        return pages;
    QVector<int> range;
    for (int page = fromPage; page <= toPage; ++page)
        range.append(page);
    if (lastPageFirst)
        std::reverse(range.begin(), range.end());

    const int runs = collate ? copies : 1;
    const int copiesPerPage = collate ? 1 : copies;
    pages.reserve(range.size() * copies);
    for (int run = 0; run < runs; ++run) {
        for (const int page : qAsConst(range))
            pages.append(QVector<int>(copiesPerPage, page));
    }
    return pages;
}

PrintRun PrintRun::fromPrinter(const QPrinter &printer, int pageCount)
{
    PrintRun run;
    run.fromPage = printer.fromPage();
    run.toPage = printer.toPage();
    // QPrinter reports 0 for both ends when no range was set, which means the whole document.
    if (run.fromPage == 0 && run.toPage == 0) {
        run.fromPage = 1;
        run.toPage = pageCount;
    }
    // A range past the document's end keeps what lies inside it, which may be nothing.
    run.fromPage = qMax(1, run.fromPage);
    // Pages 8 to 9 of a five-page document become 8 to 5, for which sequence() returns nothing.
    run.toPage = qMin(run.toPage, pageCount);
    // A printer that makes copies itself gets the pages once; otherwise the copies would multiply.
    run.copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    run.collate = printer.collateCopies();
    run.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    return run;
}
