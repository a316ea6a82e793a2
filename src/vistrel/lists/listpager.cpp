// Copyright (c) Vistrel developers
#include "lists/listpager.h"

int ListPager::pageCount() const
{
    if (m_pageSize <= 0 || m_totalLines <= 0)
        return 0;
    return (m_totalLines - 1) / m_pageSize + 1;
}

int ListPager::lastPageStart() const
{
    const int pages = pageCount();
    return pages > 0 ? (pages - 1) * m_pageSize : 0;
}

int ListPager::currentPage() const
{
    return m_pageSize > 0 ? m_startLine / m_pageSize : 0;
}

void ListPager::setAnswer(int startLine, int totalLines)
{
    m_totalLines = totalLines < 0 ? 0 : totalLines;
    // With no lines this gives -1, which the next test lifts to 0.
    m_startLine = startLine >= m_totalLines ? m_totalLines - 1 : startLine;
    if (m_startLine < 0)
        m_startLine = 0;
}

void ListPager::moveTo(int line)
{
    if (line >= m_totalLines && m_pageSize > 0)
        line = lastPageStart();
    if (line < 0 || line >= m_totalLines)
        line = 0;
    m_startLine = line;
}

bool ListPager::last()
{
    if (m_pageSize <= 0)
        return false;
    moveTo(lastPageStart());
    return true;
}
