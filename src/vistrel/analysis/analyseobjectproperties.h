// Copyright (c) Vistrel developers
#pragma once
#include "ui/fieldtable.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class AnalyseObjectProperties;
}

/// Chooses the station and the picture scale (percent) of a station object in the designer.
class AnalyseObjectProperties : public QDialog
{
    Q_OBJECT
public:
    /// `current` is selected when the list holds it exactly; the own-coordinates box is never
    /// offered, whatever `ownCoordinates` says.
    AnalyseObjectProperties(QWidget *parent, const QStringList &stations, const QString &current,
                            int scale, bool ownCoordinates);
    ~AnalyseObjectProperties() override;

    QString stationName() const;
    int scale() const;
    bool ownCoordinates() const;
    /// The typed fields OK checks, each with its rule: the scale.
    QVector<fieldtable::Field> typedFields() const;

private slots:
    void okButton();
    void resetButton();

private:
    std::unique_ptr<Ui::AnalyseObjectProperties> m_ui;
};
