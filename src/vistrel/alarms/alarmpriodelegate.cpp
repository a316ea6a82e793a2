// Copyright (c) Vistrel developers
#include "alarms/alarmpriodelegate.h"

#include "alarms/alarmpriomodel.h"

#include <QComboBox>
#include <QSignalBlocker>

AlarmPrioDelegate::AlarmPrioDelegate(bool editable, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_editable(editable)
{
}

QWidget *AlarmPrioDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    Q_UNUSED(option)
    Q_UNUSED(index)
    auto *box = new QComboBox(parent);
    box->setEnabled(m_editable);
    box->setAutoFillBackground(true);
    // The model has the choice as soon as it is made: the row is recoloured at once and no
    // change waits for the box to lose its focus.
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, box](int) {
        auto *self = const_cast<AlarmPrioDelegate *>(this);
        emit self->commitData(box);
    });
    return box;
}

void AlarmPrioDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box)
        return;
    const QSignalBlocker quiet(box);
    // The names may have changed since the box was filled (the server names the codes).
    const QStringList codes = index.data(AlarmPrioModel::CodesRole).toStringList();
    const QStringList names = index.data(AlarmPrioModel::NamesRole).toStringList();
    box->clear();
    for (int i = 0; i < codes.size(); ++i)
        box->addItem(names.value(i), codes.at(i));
    const QString current = index.data(Qt::EditRole).toString();
    // A code the server sent that is none of the five is shown as it is, and kept.
    if (box->findData(current) < 0)
        box->addItem(current, current);
    box->setCurrentIndex(box->findData(current));
}

void AlarmPrioDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    const auto *box = qobject_cast<QComboBox *>(editor);
    if (box && box->currentIndex() >= 0)
        model->setData(index, box->currentData(), Qt::EditRole);
}
