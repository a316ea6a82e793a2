// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>

/// The conversions between the records' 8-bit texts and Qt strings. The 8-bit texts are Latin-1,
/// whatever the locale, and end at their first NUL, as the server's own texts do.
namespace records {

inline QString fromLatin1(const std::string &text)
{
    const std::size_t end = text.find('\0');
    return QString::fromLatin1(text.data(), int(end == std::string::npos ? text.size() : end));
}

/// A character outside Latin-1 becomes "?".
inline std::string toLatin1(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace records
