// Copyright (c) Vistrel developers
#include "lists/listseparators.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace konfex::listseparators {

// Gives a line edit a validator that admits neither the chosen separators nor characters above
// U+00FF, and lets an optional label explain a refused key.
QString both()
{
    return QStringLiteral(";|");
}

void refuse(QLineEdit *edit, const QString &separators, QLabel *why)
{
    // The separators are escaped because they land inside a character class: ";|" gives
    // [^\;\|\x{100}-\x{ffff}]*. The star keeps an empty field acceptable.
    const QString pattern =
        QStringLiteral("[^%1\\x{100}-\\x{ffff}]*").arg(QRegularExpression::escape(separators));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    // The validator already works by now; without a label input is refused silently.
    if (!why)
        return;
    QStringList shown;
    for (const QChar separator : separators)
        shown.append(QLatin1Char('"') + separator + QLatin1Char('"'));
    const QString message =
        QCoreApplication::translate("ListSeparators",
                                    "%1 separate the server's lists and cannot be typed here, "
                                    "nor characters outside Latin-1.")
            .arg(shown.join(QLatin1String(" and ")));
    why->hide();
    // The label is the context object, so the connection ends with it.
    QObject::connect(edit, &QLineEdit::inputRejected, why, [why, message] {
        why->setText(message);
        why->show();
    });
    QObject::connect(edit, &QLineEdit::textEdited, why, [why] {
        why->clear();
        why->hide();
    });
}

} // namespace konfex::listseparators
