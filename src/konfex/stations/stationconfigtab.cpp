// Copyright (c) Vistrel developers
#include "stations/stationconfigtab.h"

#include "stations/stationalarmtab.h"
#include "stations/stationreportstab.h"
#include "stations/stationsetpointstab.h"
#include "stations/stationtelegramtab.h"
#include "stations/stationtrendstab.h"

#include "lists/readabletabs.h"
#include "lists/tageditor.h"
#include "data/unsentedits.h"

#include "records/configtag.h"
#include "records/telegram.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

// Assembles a station's window: an editor in tab 0, then five table tabs in the order of their
// kinds. One constructor takes ready lists and makes a TagEditor; the other derives the lists from
// a configuration and asks a registered hook for the editor. Each sets m_suffix before
// addTableTabs(), which hands it to the table tabs. Later updates store new lists on those tabs
// first and then refresh their tables. Unsent edits reported by the editor are marked on the
// window itself.
StationConfigTab::StationConfigTab(const StationRecord &record, const QList<TagRecord> &tags,
                                   const QList<TagRecord> &telegrams,
                                   konfex::RequestRelay *relay, QWidget *workArea)
    : StationBaseConfigTab(workArea)
    , m_tabs(new QTabWidget(this))
{
    m_record = record;
    m_suffix = tableSuffix(record);
    auto *editor = new TagEditor(tags, record.recordNumber(), record.name(), relay, workArea);
    m_tagEditor = editor;
    connect(editor, &TagEditor::unsentEditsChanged, this,
            [this](bool unsent) { unsentedits::mark(this, unsent); });
    m_tabs->addTab(editor, editorTitle(record.name()));
    addTableTabs(tags, telegrams, workArea);
}

StationConfigTab::StationConfigTab(const StationConfiguration &configuration, QObject *mainWindow,
                                   QWidget *workArea)
    : StationBaseConfigTab(workArea)
    , m_tabs(new QTabWidget(this))
{
    m_configuration = configuration;
    m_suffix = tableSuffix(configuration);
    // The hooks are read when the window is built, so they must be registered earlier; a later
    // registration does not replace a placeholder already shown.
    const ConfigTagEditorHooks &hooks = konfex::configTagEditorHooks();
    if (hooks.create)
        m_tagEditor = hooks.create(configuration, mainWindow, workArea);
    // Covers both a missing hook and one that returned null, so m_tagEditor can be used without a
    // test from here on.
    if (!m_tagEditor) {
        auto *placeholder = new QLabel(
            tr("The configuration tag editor is not part of this version."), workArea);
        placeholder->setAlignment(Qt::AlignCenter);
        m_tagEditor = placeholder;
    }
    // Reached by name: this library does not know the editor's class.
    if (m_tagEditor->metaObject()->indexOfSignal("unsentEditsChanged(bool)") >= 0)
        connect(m_tagEditor, SIGNAL(unsentEditsChanged(bool)), this, SLOT(markUnsentEdits(bool)));
    m_tabs->addTab(m_tagEditor, editorTitle(configuration.name()));
    addTableTabs(tagsOf(configuration), telegramsOf(configuration), workArea);
}

StationConfigTab::~StationConfigTab() = default;

void StationConfigTab::markUnsentEdits(bool unsent)
{
    unsentedits::mark(this, unsent);
}

// Replaces the whole set for windows built afterwards; an empty set brings back the placeholder.
void StationConfigTab::setConfigTagEditorHooks(ConfigTagEditorHooks hooks)
{
    konfex::configTagEditorHooks() = std::move(hooks);
}

QString StationConfigTab::editorTitle(const QString &stationName) const
{
    return stationName.isEmpty() ? tr("Tag editor") : tr("Tag editor - ") + stationName;
}

void StationConfigTab::addTableTabs(const QList<TagRecord> &tags,
                                    const QList<TagRecord> &telegrams, QWidget *workArea)
{
    // Needs the editor to be tab 0 already, because the window takes its title from that tab.
    setWindowTitle(m_tabs->tabText(0));
    makeTabsReadable(m_tabs);
    // The order must follow TableKind, as the labels below are counted up from TelegramTable: the
    // second entry is built as TrendTable (2) and gets label(2). workArea is only the first
    // parent; addTab() moves each tab into the tab widget, which then owns it.
    const QList<StationBaseConfigTab *> tabs = {
        new StationTelegramTab(m_suffix, TelegramTable, tags, telegrams, workArea),
        new StationTrendsTab(m_suffix, TrendTable, tags, telegrams, workArea),
        new StationAlarmTab(m_suffix, AlarmTable, tags, telegrams, workArea),
        new StationReportsTab(m_suffix, ReportTable, tags, telegrams, workArea),
        new StationSetpointsTab(m_suffix, SetpointTable, tags, telegrams, workArea)};
    int kind = TelegramTable;
    for (StationBaseConfigTab *tab : tabs)
        m_tabs->addTab(tab, label(kind++));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

QList<StationBaseConfigTab *> StationConfigTab::tableTabs() const
{
    QList<StationBaseConfigTab *> tabs;
    for (int i = 0; i < m_tabs->count(); ++i) {
        // Chosen by type and not by position, so an editor or placeholder that is no
        // StationBaseConfigTab is passed over.
        if (auto *tab = qobject_cast<StationBaseConfigTab *>(m_tabs->widget(i)))
            tabs << tab;
    }
    return tabs;
}

QList<TagRecord> StationConfigTab::tagsOf(const StationConfiguration &configuration)
{
    QList<TagRecord> tags;
    tags.reserve(int(configuration.tags().size()));
    // Only the tag itself goes into the record; the entry's key is dropped.
    for (const auto &entry : configuration.tags()) {
        TagRecord record;
        record.assignFromConfigTag(entry.second);
        tags.append(record);
    }
    return tags;
}

QList<TagRecord> StationConfigTab::telegramsOf(const StationConfiguration &configuration)
{
    QList<TagRecord> telegrams;
    for (const Telegram &telegram : configuration.telegrams()) {
        TagRecord record;
        record.assignTelegram(telegram);
        telegrams.append(record);
    }
    return telegrams;
}

// Changes just the lists the tabs hold; their tables show the old rows until refreshTable() is
// called.
void StationConfigTab::setTagListOnTabs(const QList<TagRecord> &list)
{
    for (StationBaseConfigTab *tab : tableTabs())
        tab->setTagList(list);
}

void StationConfigTab::setTelegramListOnTabs(const QList<TagRecord> &list)
{
    for (StationBaseConfigTab *tab : tableTabs())
        tab->setTelegramList(list);
}

void StationConfigTab::setStationConfiguration(const StationConfiguration &configuration)
{
    // Both lists go in before the refresh loop, since refreshTable() reads whichever one its kind
    // needs.
    setTagListOnTabs(tagsOf(configuration));
    setTelegramListOnTabs(telegramsOf(configuration));
    const QString suffix = tableSuffix(configuration);
    for (StationBaseConfigTab *tab : tableTabs())
        tab->refreshTable(suffix);
    const ConfigTagEditorHooks &hooks = konfex::configTagEditorHooks();
    // The create hook is tested too, because without one the first tab holds the placeholder
    // label, not an editor to update.
    if (hooks.update && hooks.create && m_tagEditor)
        hooks.update(m_tagEditor, configuration);
}

void StationConfigTab::setStationTags(const QList<TagRecord> &tags,
                                      const QList<TagRecord> &telegrams)
{
    // In a window whose first tab is not a TagEditor the cast gives null, and the call then leaves
    // the tables untouched as well.
    auto *editor = qobject_cast<TagEditor *>(m_tagEditor);
    if (!editor)
        return;
    editor->setServerTags(tags);
    setTagListOnTabs(tags);
    setTelegramListOnTabs(telegrams);
    // The suffix stays the same, as this call brings no new station number or name.
    for (StationBaseConfigTab *tab : tableTabs())
        tab->refreshTable(m_suffix);
}

void StationConfigTab::setCurrentTab(int index)
{
    // An index out of range keeps the current tab. With the editor at 0, a table tab's index
    // equals its TableKind, so 5 shows the setpoints.
    if (index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
}

int StationConfigTab::currentTab() const
{
    return m_tabs ? m_tabs->currentIndex() : -1;
}
