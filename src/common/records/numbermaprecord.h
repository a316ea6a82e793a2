// Copyright (c) Vistrel developers
#pragma once
#include <map>

/// Three numbers and a map from number to number; it has no text form.
class NumberMapRecord
{
public:
    const int &number1() const { return m_number1; }
    void setNumber1(int value) { m_number1 = value; }
    const int &number2() const { return m_number2; }
    void setNumber2(int value) { m_number2 = value; }
    const int &number3() const { return m_number3; }
    void setNumber3(int value) { m_number3 = value; }
    const std::map<int, int> &entries() const { return m_entries; }
    /// Sets one entry, adding the key when absent.
    void setEntry(int key, int value) { m_entries[key] = value; }

private:
    int m_number1 = 0;
    int m_number2 = 0;
    int m_number3 = 0;
    std::map<int, int> m_entries;
};
