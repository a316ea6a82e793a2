// Copyright (c) Vistrel developers
#include "events/addsmarteventwidget.h"

#include "events/logging.h"
#include "events/smarteventcategory.h"
#include "events/smarteventwidget.h"
#include "net/tcpclient.h"
#include "ui/prompter.h"
#include "ui_addsmarteventwidget.h"

// Fills the user event dialog, splits the station entries into text and group, and lets the
// operator edit the category list. The group label follows the chosen station through
// m_stationGroups, and getGroup reads that label back. An edited category list is kept in
// m_categories, refills the combo and is then queued to the client of the event window. Without
// such a window as parent the edit stays local to this dialog.
AddSmartEventWidget::AddSmartEventWidget(QWidget *parent, const QStringList &stations,
                                         const QDateTime &dateTime, const QString &type,
                                         const QString &user, const QString &station,
                                         const QString &item, const QString &, const QString &value,
                                         const QString &event, const QString &comment,
                                         const QStringList &categories)
    : UserEventDialog(parent)
    , m_ui(std::make_unique<Ui::AddSmartEventWidget>())
    , m_eventWindow(qobject_cast<SmartEventWidget *>(parent))
    , m_categories(categories)
{
    m_ui->setupUi(this);
    takeForm(*m_ui, dateTime, user, item, value, event, comment);
    fillCategories(m_categories);
    m_ui->cbStation->addItem(station);
    m_ui->cbType->addItems({tr("Logbook"), tr("System")});
    // findText gives -1 for an unknown type; qMax turns that into 0, which selects the logbook
    // entry.
    m_ui->cbType->setCurrentIndex(
        qMax(0, m_ui->cbType->findText(type, Qt::MatchExactly | Qt::MatchCaseSensitive)));

    for (const QString &entry : stations) {
        if (entry.isEmpty())
            continue;
        // The last bar divides the entry: "North|Pump 3" has it at 5 and gives the group "North"
        // and the text "Pump 3". With a bar at 0, or none, the whole entry is the text and there
        // is no group.
        const int bar = entry.lastIndexOf(QLatin1Char('|'));
        const QString text = bar >= 1 ? entry.mid(bar + 1) : entry;
        const QString group = bar >= 1 ? entry.left(bar) : QString();
        if (text.isEmpty())
            continue;
        m_ui->cbStation->addItem(text);
        if (!group.isEmpty())
            m_stationGroups.insert(text, group);
    }
    m_ui->cbStation->setCurrentIndex(0);
    // The signal is connected only below, so the group of the first station has to be set by hand.
    currentStationChanged(station);

    connect(m_ui->cbStation, &QComboBox::currentTextChanged, this,
            &AddSmartEventWidget::currentStationChanged);
    connect(m_ui->pbCategory, &QPushButton::clicked, this, &AddSmartEventWidget::EditCategories);
}

AddSmartEventWidget::~AddSmartEventWidget() = default;



QString AddSmartEventWidget::getType() const
{
    return m_ui->cbType->currentText();
}






QString AddSmartEventWidget::getGroup() const
{
    return m_ui->lbGroup->text();
}


void AddSmartEventWidget::fillCategories(const QStringList &categories)
{
    QComboBox *combo = m_ui->cbSubitem;
    // Clearing the combo loses the choice, so it is remembered by text and restored if the new
    // list still has it; otherwise the empty entry stays selected.
    const QString chosen = combo->currentText();
    combo->clear();
    combo->addItem(QString());
    combo->addItems(categories);
    if (!chosen.isEmpty()) {
        const int item = combo->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (item >= 0)
            combo->setCurrentIndex(item);
    }
}

QString AddSmartEventWidget::categoryListText(const QStringList &categories)
{
    return categories.isEmpty() ? QStringLiteral("ClearAll") : categories.join(QLatin1Char('|'));
}


void AddSmartEventWidget::currentStationChanged(const QString &newStation)
{
    // A station without a group gives an empty string, which clears the label of the previous one.
    m_ui->lbGroup->setText(m_stationGroups.value(newStation));
}

void AddSmartEventWidget::EditCategories()
{
    // This dialog may be destroyed while the nested one runs, and its child goes with it. Both
    // pointers are therefore guarded, and no member is touched before the check below.
    const QPointer<AddSmartEventWidget> alive(this);
    const QPointer<SmartEventCategory> dialog = new SmartEventCategory(m_categories, this);
    const int result = Prompter::instance().exec(*dialog);
    const QStringList names = dialog ? dialog->getCategories() : QStringList();
    delete dialog;
    if (!alive || result != QDialog::Accepted)
        return;
    // The list shows no empty names; applied as it opened it is no change, and the server's
    // list stays as it is. An empty list is applied only after the user confirmed it.
    QStringList shown = m_categories;
    shown.removeAll(QString());
    if (!names.isEmpty() && names == shown)
        return;
    m_categories = names;
    fillCategories(m_categories);
    if (!m_eventWindow)
        return;
    TcpClient *client = m_eventWindow->tcpClient();
    if (!client)
        return;
    const qint16 widgetRef = m_eventWindow->widgetRef();
    const QByteArray payload = categoryListText(names).toLatin1();
    qCInfo(lcEventList) << "saving" << names.size() << "event categories";
    // Queued with the client as context, the call runs in the client's thread and is dropped if
    // the client is destroyed first. The lambda holds copies and needs nothing of this dialog.
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, payload] {
            client->requestSaveSmartEventCategory(widgetRef, 0, payload);
        },
        Qt::QueuedConnection);
}
