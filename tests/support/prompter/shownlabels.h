// Copyright (c) Vistrel developers
#pragma once
#include "scriptedprompter.h"

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPair>

/// A text a dialog's label showed, with the format the label read it in.
using ShownLabel = QPair<QString, Qt::TextFormat>;

/// Answers a dialog with `result`, keeping in `labels` each label's text that is not empty.
inline ScriptedPrompter::DialogAnswer keepShownLabels(QList<ShownLabel> *labels, int result)
{
    return [labels, result](QDialog &dialog) {
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                labels->append({label->text(), label->textFormat()});
        }
        return result;
    };
}

/// The formats of the kept labels whose text holds `text`, in the order they were shown.
inline QList<Qt::TextFormat> formatsShowing(const QList<ShownLabel> &labels, const QString &text)
{
    QList<Qt::TextFormat> formats;
    for (const ShownLabel &label : labels) {
        if (label.first.contains(text))
            formats.append(label.second);
    }
    return formats;
}
