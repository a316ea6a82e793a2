// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

#include <string>

/// One automatic report: which report, how often it runs (the day to year flags) and where its
/// result goes (disk, printer, e-mail). Texts are 8-bit Latin-1; the flags are plain numbers
/// that the texts carry as they are. Two text forms: the positional ";" text the server
/// exchanges, and a keyed "KEY=value;" text.
class AutoReportEntry
{
public:
    /// Carried numbers that the reports window neither shows nor sets.
    int number1() const { return m_number1; }
    void setNumber1(int value) { m_number1 = value; }
    int number2() const { return m_number2; }
    void setNumber2(int value) { m_number2 = value; }
    int number3() const { return m_number3; }
    void setNumber3(int value) { m_number3 = value; }
    /// The entry's key.
    const std::string &entry() const { return m_entry; }
    void setEntry(const std::string &value) { m_entry = value; }
    /// The report's name.
    const std::string &name() const { return m_name; }
    void setName(const std::string &value) { m_name = value; }
    /// "ALL", "USER..." or another kind.
    const std::string &type() const { return m_type; }
    void setType(const std::string &value) { m_type = value; }
    /// Export folder.
    const std::string &path() const { return m_path; }
    void setPath(const std::string &value) { m_path = value; }
    int day() const { return m_day; }
    void setDay(int value) { m_day = value; }
    int week() const { return m_week; }
    void setWeek(int value) { m_week = value; }
    int month() const { return m_month; }
    void setMonth(int value) { m_month = value; }
    int year() const { return m_year; }
    void setYear(int value) { m_year = value; }
    int disk() const { return m_disk; }
    void setDisk(int value) { m_disk = value; }
    int printer() const { return m_printer; }
    void setPrinter(int value) { m_printer = value; }
    /// E-mail destinations; may hold ";", which the positional text carries as its last field.
    const std::string &email() const { return m_email; }
    void setEmail(const std::string &value) { m_email = value; }

    /// The 14 fields entry;name;type;path;day;week;month;year;disk;printer;number3;number1;
    /// number2;email; a number as it was read while it holds that value. An empty text when
    /// entry, name, type or path holds ";", with the reason in `errorMessage`.
    static std::string toText(const AutoReportEntry &entry, QString *errorMessage = nullptr);
    /// 1 when read; 0, leaving the entry as it was, for fewer than 14 fields. Everything after
    /// the 13th ";" is the e-mail text. Numbers that do not read give 0.
    static int fromText(AutoReportEntry &entry, const QString &text);
    /// "DAY=..;DISK=..;EMAIL=..;MONTH=..;PATH=..;PRINTER=..;TYPE=..;WEEK=..;YEAR=..;". An empty
    /// text when a value holds ";", with the reason in `errorMessage`.
    static std::string toKeyedText(const AutoReportEntry &entry, QString *errorMessage = nullptr);
    /// Sets each of the nine keys the text holds (a later repeat wins) and leaves the others;
    /// numbers are read as textToInt() reads them. Returns 1.
    static int fromKeyedText(AutoReportEntry &entry, const std::string &text);

    bool operator==(const AutoReportEntry &other) const;
    bool operator!=(const AutoReportEntry &other) const { return !(*this == other); }

private:
    int m_number1 = 0;
    int m_number2 = 0;
    int m_number3 = 0;
    std::string m_entry;
    std::string m_name;
    std::string m_type;
    std::string m_path;
    int m_day = 0;
    int m_week = 0;
    int m_month = 0;
    int m_year = 0;
    int m_disk = 0;
    int m_printer = 0;
    std::string m_email;
    /// The fields of the positional text last read, up to the e-mail text. Not compared.
    QStringList m_readFields;
};
