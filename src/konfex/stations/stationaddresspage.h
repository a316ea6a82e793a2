// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationwizardlists.h"

#include <QWizardPage>

class QGridLayout;
class QImage;
class QLabel;
class QLineEdit;
class StationRecord;

/// The station wizard's address page, for an existing station only: address register id,
/// street, zip code, city, coordinates, overview picture and the photo.
class StationAddressPage : public QWizardPage, public StationWizardLists
{
    Q_OBJECT
public:
    /// `photo` is the wizard's photo (PNG bytes) that this page sets.
    StationAddressPage(const QStringList &groups, const StationRecord *record, QByteArray *photo,
                       QWidget *parent = nullptr);

    void initializePage() override;
    /// Whether the administrator loaded a photo since the page showed the station's.
    bool photoChosen() const { return m_photoChosen; }

private slots:
    void loadImage();

private:
    QLineEdit *addLine(QGridLayout *grid, const QString &label, const char *objectName,
                       const char *field);
    void showPreview(const QImage &image);

    const StationRecord *m_record = nullptr;
    QByteArray *m_photo = nullptr;
    QLineEdit *m_bagId = nullptr;
    QLineEdit *m_street = nullptr;
    QLineEdit *m_zipCode = nullptr;
    QLineEdit *m_city = nullptr;
    QLineEdit *m_latitude = nullptr;
    QLineEdit *m_longitude = nullptr;
    QLineEdit *m_overviewTof = nullptr;
    QLineEdit *m_photoName = nullptr;
    QLabel *m_preview = nullptr;
    bool m_photoChosen = false;
};
