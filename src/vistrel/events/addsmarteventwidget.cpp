// Copyright (c) Vistrel developers
#include "events/addsmarteventwidget.h"

#include "events/eventresources.h"
#include "events/logging.h"
#include "events/smarteventcategory.h"
#include "events/smarteventwidget.h"
#include "net/tcpclient.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_addsmarteventwidget.h"

AddSmartEventWidget::AddSmartEventWidget(QWidget *parent, const QStringList &stations,
                                         const QDateTime &dateTime, const QString &type,
                                         const QString &user, const QString &station,
                                         const QString &item, const QString &, const QString &value,
                                         const QString &event, const QString &comment,
                                         const QStringList &categories)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AddSmartEventWidget>())
    , m_eventWindow(qobject_cast<SmartEventWidget *>(parent))
    , m_categories(categories)
{
    initEventResources();
    m_ui->setupUi(this);
    if (dateTime.isValid()) {
        m_ui->dateEdit->setDate(dateTime.date());
        m_ui->timeEdit->setTime(dateTime.time());
    }
    m_ui->lbItem->setText(item);
    fillCategories(m_categories);
    m_ui->lbUser->setText(user);
    m_ui->cbStation->addItem(station);
    m_ui->lbValue->setText(value);
    m_ui->cbType->addItems({tr("Logbook"), tr("System")});
    m_ui->cbType->setCurrentIndex(
        qMax(0, m_ui->cbType->findText(type, Qt::MatchExactly | Qt::MatchCaseSensitive)));
    m_ui->leEvent->setText(event);
    m_ui->leEvent->setFocus();
    m_ui->teComment->setPlainText(comment);
    m_ui->teComment->moveCursor(QTextCursor::End);

    for (const QString &entry : stations) {
        if (entry.isEmpty())
            continue;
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
    currentStationChanged(station);

    connect(m_ui->pbOk, &QPushButton::clicked, this, &AddSmartEventWidget::accept_check);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->cbStation, &QComboBox::currentTextChanged, this,
            &AddSmartEventWidget::currentStationChanged);
    connect(m_ui->pbCategory, &QPushButton::clicked, this, &AddSmartEventWidget::EditCategories);
}

AddSmartEventWidget::~AddSmartEventWidget() = default;

QDateTime AddSmartEventWidget::getDateTime() const
{
    return QDateTime(m_ui->dateEdit->date(), m_ui->timeEdit->time());
}

QString AddSmartEventWidget::getStation() const
{
    return m_ui->cbStation->currentText();
}

QString AddSmartEventWidget::getType() const
{
    return m_ui->cbType->currentText();
}

QString AddSmartEventWidget::getEvent() const
{
    return m_ui->leEvent->text();
}

QString AddSmartEventWidget::getItem() const
{
    return m_ui->lbItem->text();
}

QString AddSmartEventWidget::getCategory() const
{
    return m_ui->cbSubitem->currentText();
}

QString AddSmartEventWidget::getValue() const
{
    return m_ui->lbValue->text();
}

QString AddSmartEventWidget::getComment() const
{
    return m_ui->teComment->toPlainText();
}

QString AddSmartEventWidget::getGroup() const
{
    return m_ui->lbGroup->text();
}

QString AddSmartEventWidget::getUser() const
{
    return m_ui->lbUser->text();
}

void AddSmartEventWidget::fillCategories(const QStringList &categories)
{
    QComboBox *combo = m_ui->cbSubitem;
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

bool AddSmartEventWidget::acceptsEventText(QWidget *dialog, QLineEdit *eventEdit)
{
    const QString event = eventEdit->text();
    if (!event.isEmpty() && !event.contains(QLatin1Char('|')))
        return true;
    eventEdit->setFocus();
    // The event travels as one field of a "|"-separated text, which has no escape.
    QMyMessageBox::critical(dialog, tr("Enter an event text"),
                            event.isEmpty() ? tr("Event text should not be empty")
                                            : tr("Event text cannot hold \"|\""));
    return false;
}

void AddSmartEventWidget::accept_check()
{
    if (acceptsEventText(this, m_ui->leEvent))
        accept();
}

void AddSmartEventWidget::currentStationChanged(const QString &newStation)
{
    m_ui->lbGroup->setText(m_stationGroups.value(newStation));
}

void AddSmartEventWidget::EditCategories()
{
    const QPointer<AddSmartEventWidget> alive(this);
    const QPointer<SmartEventCategory> dialog = new SmartEventCategory(m_categories, this);
    const int result = Prompter::instance().exec(*dialog);
    const QStringList names = dialog ? dialog->getCategories() : QStringList();
    delete dialog;
    if (!alive || result != QDialog::Accepted)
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
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, payload] {
            client->requestSaveSmartEventCategory(widgetRef, 0, payload);
        },
        Qt::QueuedConnection);
}
