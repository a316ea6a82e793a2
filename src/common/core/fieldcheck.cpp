// Copyright (c) Vistrel developers
#include "core/fieldcheck.h"

#include <QCoreApplication>
#include <QLocale>
#include <QtNumeric>

namespace fieldcheck {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FieldCheck", text);
}

QString quoted(QChar character)
{
    return QLatin1Char('"') + character + QLatin1Char('"');
}

} // namespace

QString separators()
{
    return QStringLiteral(";|");
}

QString textProblem(const QString &text, const QString &forbidden, int longest)
{
    for (const QChar character : text) {
        if (forbidden.contains(character))
            return tr("it may not hold %1").arg(quoted(character));
        if (character == QLatin1Char('\n') || character == QLatin1Char('\r'))
            return tr("it may not hold a line break");
        if (character.unicode() > 0xff)
            return tr("the character %1 cannot be sent (only Latin-1 characters can)")
                .arg(quoted(character));
    }
    if (longest >= 0 && text.size() > longest)
        return tr("it may hold at most %1 characters").arg(longest);
    return {};
}

QString integerProblem(const QString &text, qint64 lowest, qint64 highest, bool emptyAllowed)
{
    if (text.isEmpty())
        return emptyAllowed ? QString() : tr("a whole number is needed");
    bool ok = false;
    const qint64 value = QLocale::c().toLongLong(text, &ok);
    if (!ok || text.trimmed() != text || text.contains(QLatin1Char(',')))
        return tr("\"%1\" is not a whole number").arg(text);
    if (value < lowest || value > highest)
        return tr("%1 is outside %2 to %3").arg(text).arg(lowest).arg(highest);
    return {};
}

QString decimalProblem(const QString &text, double lowest, double highest, bool emptyAllowed,
                       bool commaAllowed)
{
    if (text.isEmpty())
        return emptyAllowed ? QString() : tr("a number is needed");
    QString plain = text;
    if (commaAllowed && !plain.contains(QLatin1Char('.')))
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // The C locale reads group separators as well; a number here has none.
    if (!ok || !qIsFinite(value) || plain.trimmed() != plain || plain.contains(QLatin1Char(',')))
        return tr("\"%1\" is not a number").arg(text);
    if (value < lowest || value > highest)
        return tr("%1 is outside %2 to %3")
            .arg(text, QString::number(lowest), QString::number(highest));
    return {};
}

QString refusal(const QString &field, const QString &problem)
{
    return tr("%1: %2").arg(field, problem);
}

} // namespace fieldcheck
