// Copyright (c) Vistrel developers
#pragma once
#include "shell/wmslayer.h"

#include <QList>
#include <QStringList>

#include <memory>

// Holds the parsed content of a capabilities document in one heap record and hands it out through
// getters that return copies. Reading goes down by section: read takes the root, and separate
// private steps take the service, contact and capability elements. The operations share one array
// indexed by an enum, so each operation has the same two fields and its getters differ just in the
// index. Layers come out as WmsLayer values, which share their data when copied.
class QDomElement;
class QDomNode;

/// A WMS 1.1.1 capabilities document ("WMT_MS_Capabilities") as read from its DOM: the
/// service, its contact, the formats of its operations and the tree of layers. Missing parts
/// stay empty; reading never fails.
class WmsCapabilities
{
public:
    WmsCapabilities();
    ~WmsCapabilities();
    // The record has a single owner, so copying is ruled out. Declaring these as deleted also
    // keeps the compiler from adding a move constructor, so no moved-from object with a null d can
    // arise for the getters to trip over.
    WmsCapabilities(const WmsCapabilities &) = delete;
    WmsCapabilities &operator=(const WmsCapabilities &) = delete;

    /// Fills the model from the root element; a null node leaves every field empty.
    void read(const QDomNode &root);

    // The getters dereference d without a check, so it must hold a Record from construction on,
    // even before read is called. They can use Record and Operation, declared further down,
    // because bodies inside a class are compiled as if they stood after it.
    QString serviceOnlineResource() const { return d->serviceOnlineResource; }
    QString version() const { return d->version; }
    QString updateSequence() const { return d->updateSequence; }
    QString serviceName() const { return d->serviceName; }
    QString serviceTitle() const { return d->serviceTitle; }
    QString serviceAbstract() const { return d->serviceAbstract; }
    QStringList serviceKeywords() const { return d->serviceKeywords; }
    QString fees() const { return d->fees; }
    QString accessConstraints() const { return d->accessConstraints; }
    QString contactPerson() const { return d->contactPerson; }
    QString contactOrganization() const { return d->contactOrganization; }
    QString contactPosition() const { return d->contactPosition; }
    QString contactVoiceTelephone() const { return d->contactVoiceTelephone; }
    QString contactFacsimileTelephone() const { return d->contactFacsimileTelephone; }
    QString contactElectronicMailAddress() const { return d->contactElectronicMailAddress; }
    QString addressType() const { return d->addressType; }
    QString address() const { return d->address; }
    QString city() const { return d->city; }
    QString stateOrProvince() const { return d->stateOrProvince; }
    QString postCode() const { return d->postCode; }
    QString country() const { return d->country; }
    // The enumerator is the array index: GetCapabilities is 0, GetMap is 1, and so on up to
    // PutStyles, which is 6. A new operation needs an enumerator and its pair of getters.
    QString getCapabilitiesDcpType() const { return d->operations[GetCapabilities].dcpType; }
    QString getMapDcpType() const { return d->operations[GetMap].dcpType; }
    QString getFeatureInfoDcpType() const { return d->operations[GetFeatureInfo].dcpType; }
    QString describeLayerDcpType() const { return d->operations[DescribeLayer].dcpType; }
    QString getLegendGraphicDcpType() const { return d->operations[GetLegendGraphic].dcpType; }
    QString getStylesDcpType() const { return d->operations[GetStyles].dcpType; }
    QString putStylesDcpType() const { return d->operations[PutStyles].dcpType; }
    QStringList getCapabilitiesFormats() const { return d->operations[GetCapabilities].formats; }
    QStringList getMapFormats() const { return d->operations[GetMap].formats; }
    QStringList getFeatureInfoFormats() const { return d->operations[GetFeatureInfo].formats; }
    QStringList describeLayerFormats() const { return d->operations[DescribeLayer].formats; }
    QStringList getLegendGraphicFormats() const { return d->operations[GetLegendGraphic].formats; }
    QStringList getStylesFormats() const { return d->operations[GetStyles].formats; }
    QStringList putStylesFormats() const { return d->operations[PutStyles].formats; }
    QStringList exceptionFormats() const { return d->exceptionFormats; }
    QList<WmsLayer> layers() const { return d->layers; }

private:
    // The values index Record::operations, so they must stay consecutive from 0. OperationCount
    // has to remain last: it is the array's size, 7 with the present list, and not an operation
    // itself.
    enum Operation {
        GetCapabilities,
        GetMap,
        GetFeatureInfo,
        DescribeLayer,
        GetLegendGraphic,
        GetStyles,
        PutStyles,
        OperationCount
    };
    struct OperationRecord
    {
        QString dcpType;
        QStringList formats;
    };
    struct Record
    {
        QString serviceOnlineResource;
        QString version;
        QString updateSequence;
        QString serviceName;
        QString serviceTitle;
        QString serviceAbstract;
        QStringList serviceKeywords;
        QString fees;
        QString accessConstraints;
        QString contactPerson;
        QString contactOrganization;
        QString contactPosition;
        QString contactVoiceTelephone;
        QString contactFacsimileTelephone;
        QString contactElectronicMailAddress;
        QString addressType;
        QString address;
        QString city;
        QString stateOrProvince;
        QString postCode;
        QString country;
        // One slot for each Operation. A slot whose operation is not filled in keeps an empty
        // string and an empty list, which is what its getters then return.
        OperationRecord operations[OperationCount];
        QStringList exceptionFormats;
        QList<WmsLayer> layers;
    };
    void readService(const QDomElement &service);
    void readContact(const QDomElement &contact);
    void readCapability(const QDomElement &capability);

    std::unique_ptr<Record> d;
};
