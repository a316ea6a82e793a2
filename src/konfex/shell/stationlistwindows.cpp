// Copyright (c) Vistrel developers
// The station list editor in the work area, reaching the main window through an adapter.
#include "shell/workareawindows.h"

#include "shell/konfex.h"
#include "shell/mainareahandler.h"

#include "data/configurationstatus.h"
#include "net/requestrelay.h"
#include "lists/csveditor.h"
#include "lists/stationlisthost.h"

#include <QPointer>

namespace {

// The creator registered here builds the station list editor and gives it a host object that
// stands between it and the main window. Questions are answered directly from the window and its
// data store; the two commands are posted to the window's event loop and run later through its
// request relay. The host does not own the window, so each method first checks that it still
// exists and otherwise answers with an empty list, zero or false.
constexpr char csvTemplateList[] = "CSV";
constexpr char lumaProtocol[] = "LUMA";

/// The main window as the station list editor sees it.
class KonfexStationListHost : public StationListHost
{
public:
    explicit KonfexStationListHost(Konfex *window)
        : m_window(window)
    {}

    QMap<int, StationRecord> stations() const override
    {
        return m_window ? m_window->stations() : QMap<int, StationRecord>();
    }
    bool hasPrivilege(int privilege, int level) const override
    {
        return m_window && m_window->hasPrivilege(privilege, level);
    }
    bool userKindIsZero() const override { return m_window && m_window->userKindIsZero(); }
    int maxStation() const override
    {
        return m_window ? m_window->dataStore().user().maxStation() : 0;
    }
    bool configurationActionsPending() const override
    {
        return m_window && m_window->configurationActionsPending();
    }
    QStringList failedConfigurationStations() const override
    {
        return m_window ? m_window->configurationStatus().failedConfigurationStations()
                        : QStringList();
    }
    // The lookup uses the protocol in upper case, so "luma" finds the list stored under "LUMA".
    // With LUMA holding A and CSV holding B and C, the result is A, B, C; an unknown protocol
    // gives an empty list. The names are appended to a local list, so the store's own templates
    // stay unchanged.
    QStringList templatesForProtocol(const QString &protocol) const override
    {
        if (!m_window)
            return {};
        const QMap<QString, QStringList> &templates = m_window->dataStore().templates();
        const QString key = protocol.toUpper();
        QStringList names = templates.value(key);
        // LUMA stations may also take the templates of the CSV protocols.
        if (key == QLatin1String(lumaProtocol))
            names += templates.value(QLatin1String(csvTemplateList));
        return names;
    }

    // True means that the command was queued, not that the server has received or accepted it.
    // False means that nothing was queued and no action was counted.
    bool updateStations(const QString &lines) override
    {
        if (!m_window || !m_window->tcpClient())
            return false;
        Konfex *window = m_window;
        // The window is the context object of the queued call: Qt drops the call if the window is
        // destroyed first, so the plain pointer in the lambda is not used after that. The text is
        // captured by value because the caller's string may be gone by then.
        QMetaObject::invokeMethod(
            window,
            [window, lines] {
                window->updateProgressBar(0);
                window->requestRelay().commandUpdateStation(lines);
            },
            Qt::QueuedConnection);
        // Counted at once, while the command itself still waits in the event loop.
        window->requestRelay().addOpenConfigurationAction();
        return true;
    }
    bool enrollStations(const QString &references, bool countsAsOpenAction) override
    {
        if (!m_window || !m_window->tcpClient())
            return false;
        Konfex *window = m_window;
        // Without countsAsOpenAction the enrolment is still sent, but the relay's count of open
        // actions is left alone.
        if (countsAsOpenAction)
            window->requestRelay().addOpenConfigurationAction();
        QMetaObject::invokeMethod(
            window, [window, references] { window->requestRelay().enrollStations(references); },
            Qt::QueuedConnection);
        return true;
    }

private:
    QPointer<Konfex> m_window;
};

} // namespace

namespace konfex {

void registerStationListWindows(MainAreaHandler &workArea)
{
    workArea.setCreator("CSVEditor",
                        {[](const WorkAreaWindowSource &from) -> QWidget * {
                             auto *window = qobject_cast<Konfex *>(from.mainWindow);
                             // The cast gives null for a main window of another type; no editor is
                             // made then, as its host and signals need a Konfex.
                             if (!window)
                                 return nullptr;
                             auto *editor =
                                 new CSVEditor(std::make_unique<KonfexStationListHost>(window));
                             RequestRelay &relay = window->requestRelay();
                             // Rights and open actions can both change while the editor is open,
                             // so either signal refreshes its buttons. Qt removes the connections
                             // when the editor is destroyed.
                             QObject::connect(&relay, &RequestRelay::rightsChanged, editor,
                                              &CSVEditor::updateButtons);
                             QObject::connect(&relay, &RequestRelay::pendingActionsChanged, editor,
                                              &CSVEditor::updateButtons);
                             return editor;
                         },
                         nullptr});
}

} // namespace konfex
