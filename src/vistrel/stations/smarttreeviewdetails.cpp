// Copyright (c) Vistrel developers
// The station tree: the details pane below the tree and the saved configurations in it.
#include "stations/smarttreeview.h"

#include "data/configurationnames.h"
#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "stations/panelsupport.h"
#include "stations/stationpicture.h"
#include "stations/stationtreemodel.h"
#include "ui/qmymessagebox.h"
#include "ui_smarttreeview.h"

#include <QMenu>

#include <algorithm>

namespace {

// Fills the details pane for the selected tree entry and removes saved configurations from it. A
// new selection or a matching change notice leads to updateDetails, which empties the three button
// layouts and then rebuilds them for a station (number 1 or above) or for a group, found by its
// path. Each configuration button is entered in a hash with its stored name; the context menu and
// deleteItem use those hashes to tell reports from trends, so an entry must leave its hash before
// its button is deleted. The rights decide which lists appear and whether the menu opens.
constexpr int buttonIconSize = 16;
constexpr int buttonMinimumHeight = 16;

const char linkStyle[] = "font: 8pt \"Tahoma\";\ntext-decoration: underline;text-align:left";

/// The text before the first "_" at position 1 or later, without one leading "*"; false when
/// the name has no such "_".
bool splitOwner(const QString &name, QString *owner, QString *rest)
{
    // "*12_Flow_day" gives owner "12" and rest "Flow_day", since only the first "_" splits. A name
    // that starts with "_" has no owner and is refused, with both outputs left untouched.
    const int at = name.indexOf(QLatin1Char('_'));
    if (at < 1)
        return false;
    *owner = name.left(at);
    // The "*" marks a shared configuration and is not part of the owner. For "*_x" the owner ends
    // up empty.
    if (owner->startsWith(QLatin1Char('*')))
        owner->remove(0, 1);
    *rest = name.mid(at + 1);
    return true;
}

} // namespace

bool SmartTreeView::isNumeric(const QString &text)
{
    // Only the digits 0 to 9 count, so a sign or a space makes the text a group name. An empty
    // text passes; an empty owner then converts to 0 and matches neither a station nor a group.
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool SmartTreeView::holds(Privilege privilege) const
{
    // Access::None asks whether the right is denied, hence the negation. The user level is tested
    // first because the absence of a denial alone would grant the right when nobody is logged on.
    return m_store && m_store->userLevel() > 0 && !m_store->hasPrivilege(privilege, Access::None);
}

bool SmartTreeView::holdsForStation(Privilege privilege, int station) const
{
    // The same inverted test as in holds, but put to the store for one station.
    return m_store && m_store->userLevel() > 0 &&
           !m_store->hasStationPrivilege(privilege, Access::None, station);
}

bool SmartTreeView::permitted(bool granted, const QString &refusal)
{
    // Returns its argument, so callers can put it last in a condition: tests before it fail
    // silently, and only a missing right gives a message.
    if (!granted)
        panelsupport::tellRefused(this, refusal);
    return granted;
}

void SmartTreeView::updateDetails(int iLokRef, const QString &name)
{
    m_ui->lblSelected->setText(name);
    // The old buttons must go before the new ones are added, because the filling methods only
    // append to the layouts.
    clearDetailButtons();
    if (iLokRef >= 1)
        showStationDetails(iLokRef);
    else
        showGroupDetails();
    // Set last, so while the pane is being filled this field still holds the previous station; the
    // filling methods therefore get the station as an argument.
    m_currentStation = iLokRef;
}

void SmartTreeView::clearDetailButtons()
{
    for (QVBoxLayout *layout : {m_ui->vl_Status, m_ui->vl_Trend, m_ui->vl_Report}) {
        // takeAt hands over the layout item but not the widget in it, so both are deleted here.
        // The loop ends when the layout is empty and takeAt returns null.
        while (QLayoutItem *item = layout->takeAt(0)) {
            if (auto *button = qobject_cast<QPushButton *>(item->widget())) {
                // The hashes are keyed by raw pointer. An entry left behind would dangle, and
                // could later be taken for a new button at the same address.
                m_trendButtons.remove(button);
                m_reportButtons.remove(button);
                // Deleting the button also clears m_menuButton if it pointed here, which
                // deleteItem relies on.
                delete button;
            }
            delete item;
        }
    }
}

void SmartTreeView::setStationButtonsHidden(bool hidden)
{
    m_ui->tabWidget->setTabEnabled(m_ui->tabWidget->indexOf(m_ui->histTab), true);
    for (QPushButton *button : {m_ui->pbStatusPicture, m_ui->pbDefaultTrend, m_ui->pbDefaultReport,
                                m_ui->pbLumaData, m_ui->pbAlarms})
        button->setVisible(!hidden);
    // The expected-value overview exists only on the newer server kind.
    m_ui->pbBluePrint->setVisible(!hidden && m_store && m_store->tarnelDllServer());
}

void SmartTreeView::showStationDetails(int station)
{
    setStationButtonsHidden(false);
    m_ui->pbBlock->setEnabled(true);
    // Without the store the fixed buttons are shown, but no lists can be filled.
    if (!m_store)
        return;
    addPictureButtons(station);
    // Reports and trends are tested separately; a missing right just leaves that list empty,
    // without a message.
    if (holdsForStation(Privilege::Reports, station))
        addConfigurationButtons(Kind::Report, station, QString());
    if (holdsForStation(Privilege::Trends, station))
        addConfigurationButtons(Kind::Trend, station, QString());
}

void SmartTreeView::showGroupDetails()
{
    setStationButtonsHidden(true);
    const QModelIndex current = currentIndex();
    if (!m_store || !current.isValid()) {
        m_ui->pbBlock->setEnabled(false);
        return;
    }
    // Only groups can be blocked, not the pictures of groups.
    m_ui->pbBlock->setEnabled(current.data(StationTreeModel::KindRole).toInt() ==
                              int(StationDirectory::Kind::Folder));
    // Station 0 in the calls below selects by this path instead of by station number.
    const QString path = currentItemPath();
    if (holds(Privilege::Reports))
        addConfigurationButtons(Kind::Report, 0, path);
    if (holds(Privilege::Trends))
        addConfigurationButtons(Kind::Trend, 0, path);
}

QString SmartTreeView::currentItemPath() const
{
    const QModelIndex item = currentIndex();
    if (!item.isValid())
        return {};
    // Built from the item upwards: an item "Wells" in folder "North" gives "North{}Wells". Group
    // configurations carry this path as their owner, so the separator must match the one in the
    // stored names.
    QString path = item.data().toString();
    for (QModelIndex folder = item.parent(); folder.isValid(); folder = folder.parent())
        path = folder.data().toString() + QLatin1String("{}") + path;
    return path;
}

QPushButton *SmartTreeView::addLinkButton(QVBoxLayout *layout, const QString &icon,
                                          const QString &text)
{
    // The button is a child of the layout's widget, not of the layout, so taking it out of the
    // layout does not delete it.
    auto *button = new QPushButton(QIcon(icon), text, layout->parentWidget());
    button->setIconSize(QSize(buttonIconSize, buttonIconSize));
    button->setStyleSheet(QLatin1String(linkStyle));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    button->setMinimumHeight(buttonMinimumHeight);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    // The default for picture buttons; addConfigurationButtons turns the menu on for its own
    // buttons.
    button->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(button);
    return button;
}

void SmartTreeView::addPictureButtons(int station)
{
    // Reset before the right is tested, so that the title of the previous station's picture cannot
    // remain.
    m_ui->pbStatusPicture->setText(tr("Status Picture"));
    if (!m_store->hasStationPrivilege(Privilege::StationPictures, Access::Read, station))
        return;
    bool first = true;
    const QStringList entries = m_store->station(QString::number(station)).firstList();
    for (const QString &entry : entries) {
        const StationPicture picture = StationPicture::fromEntry(entry, station);
        if (!picture.isValid())
            continue;
        // The first readable picture is the status picture, which the button opens.
        if (first) {
            // Must pick the same entry as statusPictureName, otherwise the button would show one
            // title and open another picture.
            first = false;
            if (!picture.title.isEmpty())
                m_ui->pbStatusPicture->setText(picture.title);
            continue;
        }
        QPushButton *button =
            addLinkButton(m_ui->vl_Status, QStringLiteral(":/station_normal"), picture.title);
        const QString key = picture.key;
        connect(button, &QPushButton::clicked, this, [this, key] { openStatusPicture(key); });
    }
}

// Pools the user's own and the shared names, then keeps those whose owner is the station or, below
// station 1, the group path. The caller has already tested the store and the right.
void SmartTreeView::addConfigurationButtons(Kind kind, int station, const QString &groupPath)
{
    const bool report = kind == Kind::Report;
    QStringList names =
        report ? m_store->user().reportConfigurations() : m_store->user().trendConfigurations();
    names +=
        report ? m_store->reportConfigurations().names() : m_store->trendConfigurations().names();
    // The trend merge below depends on this order, as a later insert replaces an earlier one with
    // the same key.
    names.sort(Qt::CaseSensitive);
    if (!report) {
        // A personal and a shared trend of one name: the later in character order stands.
        QMap<QString, QString> byName;
        // "*12_Flow" and "12_Flow" both get the key "12_Flow". The "*" sorts before digits and
        // letters, so the name without it is inserted last and stands.
        for (const QString &name : qAsConst(names))
            byName.insert(name.startsWith(QLatin1Char('*')) ? name.mid(1) : name, name);
        names = byName.values();
    }
    // The default report goes by the name the store gives it, its parameters after a "|".
    QString defaultName = report ? m_store->defaultReportName(station)
                                 : ConfigurationNames::defaultTrendName(station);
    // The closing bar makes the prefix test below match the whole name: "12_Day|" matches
    // "12_Day|a=1" but not "12_Day2|".
    if (report && !defaultName.endsWith(QLatin1Char('|')))
        defaultName += QLatin1Char('|');

    for (const QString &name : qAsConst(names)) {
        QString owner;
        QString title;
        if (!splitOwner(name, &owner, &title))
            continue;
        QString stored = name;
        if (report) {
            // Only the title loses its parameters: "12_Day|a=1" is shown as "Day", while the
            // stored name keeps them for opening and deleting.
            const int bar = title.indexOf(QLatin1Char('|'));
            if (bar > 0)
                title.truncate(bar);
        }
        if (station >= 1) {
            // A report without parameters gets a bar too, so it can be compared with the default
            // name. The button then opens and deletes the name with that bar.
            if (report && !stored.contains(QLatin1Char('|')))
                stored += QLatin1Char('|');
            // The station's default has a button of its own.
            if (stored.startsWith(defaultName, Qt::CaseInsensitive))
                continue;
            // The owner is compared as a number, so "012" also belongs to station 12. A number too
            // large for int converts to 0 and matches no station.
            if (!isNumeric(owner) || owner.toInt(nullptr, 10) != station)
                continue;
        } else if (isNumeric(owner) || owner.compare(groupPath, Qt::CaseInsensitive) != 0) {
            continue;
        }

        QPushButton *button =
            report ? addLinkButton(m_ui->vl_Report, QStringLiteral(":/reportitem"), title)
                   : addLinkButton(m_ui->vl_Trend, QStringLiteral(":/trenditem"), title);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, button](const QPoint &pos) { showItemMenu(button, pos); });
        if (report) {
            m_reportButtons.insert(button, stored);
            connect(button, &QPushButton::clicked, this,
                    [this, stored] { openReportItem(stored); });
        } else {
            m_trendButtons.insert(button, stored);
            connect(button, &QPushButton::clicked, this, [this, stored] { openTrendItem(stored); });
        }
    }
}

void SmartTreeView::itemSelectionChanged()
{
    const QModelIndex item = currentIndex();
    // Without a current item the pane keeps what it showed.
    if (item.isValid())
        updateDetails(StationTreeModel::stationOf(item), item.data().toString());
}

void SmartTreeView::updateDetailsIfSelected(const QString &groupOrId)
{
    // The argument is a station number or a group path in the form currentItemPath builds. A
    // number other than the shown station falls through to the path comparison.
    if (isNumeric(groupOrId) && groupOrId.toInt(nullptr, 10) == m_currentStation) {
        const QString name = m_store ? m_store->station(groupOrId).name() : QString();
        updateDetails(m_currentStation, name);
        return;
    }
    if (!currentIndex().isValid())
        return;
    const QString path = currentItemPath();
    // -1 marks the pane as showing no station, and the label then shows the full path instead of
    // the item's own text.
    if (path == groupOrId)
        updateDetails(-1, path);
}

void SmartTreeView::toggleDetails(bool b)
{
    m_ui->tabWidget->setVisible(b);
}

void SmartTreeView::setIconSize(const QSize &iconSize)
{
    Q_UNUSED(iconSize)
}

void SmartTreeView::showItemMenu(QPushButton *button, const QPoint &pos)
{
    // Forgotten first, so a refused menu cannot leave an earlier button as the target of
    // deleteItem.
    m_menuButton = nullptr;
    if (!m_store)
        return;
    if (m_reportButtons.contains(button) &&
        !m_store->hasPrivilege(Privilege::Reports, Access::Write))
        return;
    if (m_trendButtons.contains(button) && !m_store->hasPrivilege(Privilege::Trends, Access::Write))
        return;
    // popup returns at once, so the button is remembered for the action that follows. The pointer
    // clears itself if the button is deleted in the meantime.
    m_menuButton = button;
    m_itemMenu->popup(button->mapToGlobal(pos));
}

void SmartTreeView::deleteItem()
{
    QPushButton *button = m_menuButton;
    if (m_ui->tabWidget->currentIndex() < 1 || !button || button->text().isEmpty() || !m_store ||
        !m_registration.client())
        return;
    const bool report = m_reportButtons.contains(button);
    if (!report && !m_trendButtons.contains(button))
        return;
    // The right is checked again: it may have changed since the menu opened.
    if (!m_store->hasPrivilege(report ? Privilege::Reports : Privilege::Trends, Access::Write))
        return;
    const QMessageBox::StandardButton answer = QMyMessageBox::question(
        this, tr("Vistrel"),
        tr("Are you sure you want to remove ") + button->text() + QLatin1Char('?'),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // The question runs its own event loop, in which the pane may be refilled and the button
    // deleted. m_menuButton is then null, and the local pointer must not be used.
    if (answer != QMessageBox::Yes || !m_menuButton)
        return;

    TcpClient *link = m_registration.client();
    // Copied to a local so that the queued call carries the value and does not need this widget
    // when it runs in the link's thread.
    const qint16 reference = m_registration.widgetRef();
    if (report) {
        const QString name = m_reportButtons.take(button);
        QMetaObject::invokeMethod(
            link, [=] { link->removeReportConfiguration(reference, name); }, Qt::QueuedConnection);
        // The lists hold the name as the server gave it, with or without its parameters.
        const int bar = name.indexOf(QLatin1Char('|'));
        const QString bare = bar > 0 ? name.left(bar) : name;
        // For "12_Day|" both "12_Day" and "12_Day|" are removed, because the bar may have been
        // added when the button was made. The local lists change at once, without waiting for the
        // server.
        for (const QString &listed : {bare, name}) {
            if (listed.startsWith(QLatin1Char('*')))
                m_store->reportConfigurations().remove(listed);
            else
                m_store->user().removeReportConfiguration(listed);
        }
        m_ui->vl_Report->removeWidget(button);
    } else {
        const QString name = m_trendButtons.take(button);
        QMetaObject::invokeMethod(
            link, [=] { link->removeTrendConfiguration(reference, name); }, Qt::QueuedConnection);
        if (name.startsWith(QLatin1Char('*')))
            m_store->trendConfigurations().remove(name);
        else
            m_store->user().removeTrendConfiguration(name);
        m_ui->vl_Trend->removeWidget(button);
    }
    // The hash entry and the layout item are already gone at this point, so nothing here still
    // refers to the button.
    delete button;
}
