// Copyright (c) Vistrel developers
#pragma once
#include <QVector>

class QPrinter;

/// Which pages one print job puts on paper and in what order: the page range, the copies the
/// program has to make itself, collation and page order. Pages are numbered from 1.
struct PrintRun
{
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
    bool collate = false;
    bool lastPageFirst = false;

    /// The pages in print order. Collated copies repeat the whole range (1 2 3 1 2 3); uncollated
    /// copies repeat each page (1 1 2 2 3 3).
    QVector<int> sequence() const;

    /// Reads the choices of a print dialog from the printer, for a document of pageCount pages.
    /// "All pages" (0 to 0) is the whole document; a range is cut at its end. A printing system
    /// that makes the copies itself gets each page once.
    static PrintRun fromPrinter(const QPrinter &printer, int pageCount);
};
