// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationbaseconfigtab.h"
#include "workarea/configtageditorhooks.h"

#include <functional>

class QTabWidget;
namespace konfex {
class RequestRelay;
}

/// A station's configuration window: its tag editor (the tag list editor for a station record,
/// the configuration tag editor for a station configuration) and the read-only Telegrams,
/// Trends, Alarms, Reports and Setpoints tabs.
class StationConfigTab : public StationBaseConfigTab
{
    Q_OBJECT
public:
    /// Builds and refreshes the configuration variant's first tab; the configuration editors
    /// register it. Without it the tab is a placeholder.
    using ConfigTagEditorHooks = konfex::ConfigTagEditorHooks;

    /// Record variant; workArea parents the window, the relay sends the tag editor's requests.
    StationConfigTab(const StationRecord &record, const QList<TagRecord> &tags,
                     const QList<TagRecord> &telegrams, konfex::RequestRelay *relay,
                     QWidget *workArea);
    /// Configuration variant.
    StationConfigTab(const StationConfiguration &configuration, QObject *mainWindow,
                     QWidget *workArea);
    ~StationConfigTab() override;

    static void setConfigTagEditorHooks(ConfigTagEditorHooks hooks);

    void setTagListOnTabs(const QList<TagRecord> &list);
    void setTelegramListOnTabs(const QList<TagRecord> &list);
    QTabWidget *tabWidget() const { return m_tabs; }
    /// The table tabs, in tab order.
    QList<StationBaseConfigTab *> tableTabs() const;

    /// The tag and telegram lists of a configuration, in its key and list order.
    static QList<TagRecord> tagsOf(const StationConfiguration &configuration);
    static QList<TagRecord> telegramsOf(const StationConfiguration &configuration);

public slots:
    /// Refreshes every tab from a new configuration of the station.
    void setStationConfiguration(const StationConfiguration &configuration);
    /// Record variant: refreshes every tab from the station's tags and telegrams as the server
    /// now holds them; the tag editor keeps its unsent edits on top of them.
    void setStationTags(const QList<TagRecord> &tags, const QList<TagRecord> &telegrams);
    void setCurrentTab(int index);
    /// The shown tab's index; -1 without tabs.
    int currentTab() const;

private slots:
    /// The configuration tag editor's unsent edits mark this window, which the work area asks
    /// before it closes windows.
    void markUnsentEdits(bool unsent);

private:
    void addTableTabs(const QList<TagRecord> &tags, const QList<TagRecord> &telegrams,
                      QWidget *workArea);
    QString editorTitle(const QString &stationName) const;

    QTabWidget *m_tabs;
    QWidget *m_tagEditor = nullptr;
};
