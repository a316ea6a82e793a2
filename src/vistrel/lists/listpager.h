// Copyright (c) Vistrel developers
#pragma once

/// The page arithmetic of the paged lists, whose server filters, sorts and cuts the rows into
/// pages: lines per page, how many lines match the filter and the 0-based first line of the
/// page shown. A page size of 0 or less means no pages: every matching line on one.
class ListPager
{
public:
    int pageSize() const { return m_pageSize; }
    void setPageSize(int lines) { m_pageSize = lines; }
    int totalLines() const { return m_totalLines; }
    int startLine() const { return m_startLine; }
    /// Sets the start line as it is, without clamping (a new page size keeps it).
    void setStartLine(int line) { m_startLine = line; }

    /// The total divided by the page size, rounded up; 0 without a page size.
    int pageCount() const;
    /// The first line of the last page; 0 when there are no pages.
    int lastPageStart() const;
    /// The 0-based page that holds the start line; 0 without a page size.
    int currentPage() const;

    /// Takes the page an answer reports: a total below 0 is 0, a start at or past the total
    /// moves to the last line, and a start below 0 to the first.
    void setAnswer(int startLine, int totalLines);
    /// Moves to the line as the paging buttons do: at or past the total it becomes the first
    /// line of the last page (with a page size); below 0, or still past the total, it is 0.
    void moveTo(int line);
    void first() { moveTo(0); }
    void previous() { moveTo(m_startLine - m_pageSize); }
    void next() { moveTo(m_startLine + m_pageSize); }
    /// False, changing nothing, without a page size.
    bool last();
    /// The 0-based page of a page selector.
    void goToPage(int page) { moveTo(m_pageSize * page); }

private:
    int m_pageSize = 0;
    int m_totalLines = 0;
    int m_startLine = 0;
};
