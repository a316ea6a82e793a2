// Copyright (c) Vistrel developers
#include "shell/wmscapabilities.h"

#include <QDomElement>
#include <QDomNode>

namespace {
/// The text of the first element of that name below the element, into the field; nothing
/// when there is none.
void textOfFirst(const QDomElement &element, const char *name, QString &field)
{
    const QDomElement found = element.elementsByTagName(QLatin1String(name)).item(0).toElement();
    if (!found.isNull())
        field = WmsLayer::textOf(found);
}

const char *const operationNames[] = {"GetCapabilities", "GetMap",    "GetFeatureInfo",
                                      "DescribeLayer",   "GetLegendGraphic", "GetStyles",
                                      "PutStyles"};
} // namespace

WmsCapabilities::WmsCapabilities()
    : d(std::make_unique<Record>())
{
}

WmsCapabilities::~WmsCapabilities() = default;

void WmsCapabilities::read(const QDomNode &root)
{
    const QDomElement element = root.toElement();
    if (element.isNull())
        return;
    d->version = element.attribute(QStringLiteral("version"));
    d->updateSequence = element.attribute(QStringLiteral("updateSequence"));
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("Service"))
            readService(child);
        else if (child.tagName() == QLatin1String("Capability"))
            readCapability(child);
    }
}

void WmsCapabilities::readService(const QDomElement &service)
{
    for (QDomElement child = service.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("OnlineResource"))
            d->serviceOnlineResource = child.attribute(QStringLiteral("xlink:href"));
        else if (tag == QLatin1String("Name"))
            d->serviceName = WmsLayer::textOf(child);
        else if (tag == QLatin1String("Title"))
            d->serviceTitle = WmsLayer::textOf(child);
        else if (tag == QLatin1String("Abstract"))
            d->serviceAbstract = WmsLayer::textOf(child);
        else if (tag == QLatin1String("Fees"))
            d->fees = WmsLayer::textOf(child);
        else if (tag == QLatin1String("AccessConstraints"))
            d->accessConstraints = WmsLayer::textOf(child);
        else if (tag == QLatin1String("KeywordList"))
            d->serviceKeywords += WmsLayer::readKeywords(child);
        else if (tag == QLatin1String("ContactInformation"))
            readContact(child);
    }
}

void WmsCapabilities::readContact(const QDomElement &contact)
{
    for (QDomElement child = contact.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("ContactPersonPrimary")) {
            textOfFirst(child, "ContactPerson", d->contactPerson);
            textOfFirst(child, "ContactOrganization", d->contactOrganization);
        } else if (tag == QLatin1String("ContactPosition")) {
            d->contactPosition = WmsLayer::textOf(child);
        } else if (tag == QLatin1String("ContactVoiceTelephone")) {
            d->contactVoiceTelephone = WmsLayer::textOf(child);
        } else if (tag == QLatin1String("ContactFacsimileTelephone")) {
            d->contactFacsimileTelephone = WmsLayer::textOf(child);
        } else if (tag == QLatin1String("ContactElectronicMailAddress")) {
            d->contactElectronicMailAddress = WmsLayer::textOf(child);
        } else if (tag == QLatin1String("ContactAddress")) {
            textOfFirst(child, "AddressType", d->addressType);
            textOfFirst(child, "Address", d->address);
            textOfFirst(child, "City", d->city);
            textOfFirst(child, "StateOrProvince", d->stateOrProvince);
            textOfFirst(child, "PostCode", d->postCode);
            textOfFirst(child, "Country", d->country);
        }
    }
}

void WmsCapabilities::readCapability(const QDomElement &capability)
{
    for (QDomElement child = capability.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("Request")) {
            for (QDomElement operation = child.firstChildElement(); !operation.isNull();
                 operation = operation.nextSiblingElement()) {
                for (int i = 0; i < OperationCount; ++i) {
                    if (operation.tagName() != QLatin1String(operationNames[i]))
                        continue;
                    OperationRecord &record = d->operations[i];
                    for (QDomElement part = operation.firstChildElement(); !part.isNull();
                         part = part.nextSiblingElement()) {
                        if (part.tagName() == QLatin1String("Format"))
                            record.formats.append(WmsLayer::textOf(part));
                        else if (part.tagName() == QLatin1String("DCPType"))
                            record.dcpType = WmsLayer::textOf(part);
                    }
                }
            }
        } else if (tag == QLatin1String("Exception")) {
            d->exceptionFormats += WmsLayer::readKeywords(child);
        } else if (tag == QLatin1String("Layer")) {
            d->layers.append(WmsLayer(child));
        }
    }
}
