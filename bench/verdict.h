// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QString>

#include <cstdio>

/// Prints the one line scripts/bench builds its summary from:
/// `verdict: <what> <figure> (target <op> <target>) ok|OVER`, the figure and the target with
/// `unit` written straight after them (so that each stays one word). `op` is "<=" or "<".
/// Returns the exit code of this target: 0 within, 1 over.
inline int verdict(const QString &what, double figure, const char *op, double target,
                   const char *unit = "", int decimals = 2)
{
    const bool strict = QByteArray(op) == "<";
    const bool within = strict ? figure < target : figure <= target;
    const QByteArray line = QStringLiteral("verdict: %1 %2%3 (target %4 %5%3) %6")
                                .arg(what)
                                .arg(figure, 0, 'f', decimals)
                                .arg(QString::fromLatin1(unit))
                                .arg(QString::fromLatin1(op))
                                .arg(target, 0, 'f', decimals)
                                .arg(within ? QStringLiteral("ok") : QStringLiteral("OVER"))
                                .toUtf8();
    // Other figure lines may be waiting in a QTextStream or in stdio; this one goes out whole.
    std::fflush(stdout);
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
    return within ? 0 : 1;
}
