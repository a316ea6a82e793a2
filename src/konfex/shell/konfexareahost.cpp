// Copyright (c) Vistrel developers
#include "shell/konfexareahost.h"

#include "net/requestrelay.h"
#include "shell/konfex.h"

namespace konfex {

// Hands the calls of the configuration tree and the work area on to the main window, one call per
// method, keeping no state but the window reference. Most calls go to the window's own methods;
// deleteStation, requestStationTags and commandUpdateStation go straight to its request relay,
// which sends them over the link of the current log-on. Arguments pass through unchecked and
// unconverted, so any rule on their values is kept by the receiver.
KonfexAreaHost::KonfexAreaHost(Konfex &window)
    : m_window(window)
{}

bool KonfexAreaHost::configurationActionsPending() const
{
    return m_window.configurationActionsPending();
}

void KonfexAreaHost::mainScreenFactory(const QString &stationRef, int infoType, bool show)
{
    // Passing all three arguments selects the window's overload that takes show; with two, the
    // caller's choice would be lost.
    m_window.mainScreenFactory(stationRef, infoType, show);
}

void KonfexAreaHost::updateProgressBar(int value)
{
    m_window.updateProgressBar(value);
}

void KonfexAreaHost::stationWizard(int itemCount, bool newStation, const QString &stationRef)
{
    m_window.stationWizard(itemCount, newStation, stationRef);
}

void KonfexAreaHost::deleteStation(quint16 stationRef)
{
    // The window has a slot of this name too, but the call goes to the relay directly.
    // requestRelay() dereferences the window's m_relay, so the relay must exist before the tree or
    // the work area can call this.
    m_window.requestRelay().deleteStation(stationRef);
}

void KonfexAreaHost::deleteStationWindows(const QString &stationRef)
{
    m_window.deleteStationWindows(stationRef);
}

void KonfexAreaHost::deleteConfigStationWindows(qint16 stationRef)
{
    m_window.deleteConfigStationWindows(stationRef);
}

void KonfexAreaHost::deleteConfigStationWindows(qint16 stationRef, const QString &stationId,
                                                const QString &stationName)
{
    m_window.deleteConfigStationWindows(stationRef, stationId, stationName);
}

void KonfexAreaHost::exportStationToXml(qint16 stationRef, const QString &fileName,
                                        qint16 whatToExport)
{
    m_window.exportStationToXML(stationRef, fileName, whatToExport);
}

void KonfexAreaHost::requestStationTags(quint16 stationRef)
{
    m_window.requestRelay().requestStationTags(stationRef);
}

void KonfexAreaHost::requestAddStation(const QString &stationRef)
{
    // The reference stays text here, whereas deleteStation takes it as a number.
    m_window.requestAddStation(stationRef);
}

void KonfexAreaHost::requestRequeryStation(const QString &stationRef)
{
    m_window.requestRequeryStation(stationRef);
}

void KonfexAreaHost::commandUpdateStation(const QString &stationList)
{
    m_window.requestRelay().commandUpdateStation(stationList);
}

void KonfexAreaHost::commandSpocStatus(qint16 compression, const QByteArray &statusList)
{
    // The compression value travels with the bytes it belongs to; nothing is unpacked here, so the
    // two must stay paired.
    m_window.commandSpocStatus(compression, statusList);
}

void KonfexAreaHost::templateList(qint16 compression, const QByteArray &templateList)
{
    m_window.ResponseTemplateList(compression, templateList);
}

void KonfexAreaHost::message(const QString &text, int kind)
{
    m_window.Messagebox(text, kind);
}

void KonfexAreaHost::fillStationAddress(qint16 compression, const QByteArray &address)
{
    m_window.fillStationAddress(compression, address);
}

void KonfexAreaHost::fillStationAddressPhoto(qint16 compression, qint16 stationRef,
                                             const QByteArray &photo)
{
    m_window.fillStationAddressPhoto(compression, stationRef, photo);
}

void KonfexAreaHost::upsertConfigStationXml(qint16 compression, const QByteArray &stationList)
{
    m_window.UpsertConfigStationXML(compression, stationList);
}

} // namespace konfex
