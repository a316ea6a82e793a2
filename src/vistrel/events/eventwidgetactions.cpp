// Copyright (c) Vistrel developers
// The older event list: the context menu, comments, user events, categories, export and print.
#include "events/eventwidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/numberfilterproxymodel.h"
#include "data/sortfilterproxymodel.h"
#include "events/addeventwidget.h"
#include "events/clientlists.h"
#include "events/eventlistmodel.h"
#include "events/eventrequests.h"
#include "events/eventproperties.h"
#include "events/logging.h"
#include "events/smarteventwidget.h"
#include "events/stationitems.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_eventwidget.h"
#include "wire/compression.h"

#include <QMenu>

namespace olderactions {

constexpr int decimal = 10;
constexpr int firstPeriodDays = -31;
/// The fields of a user event's record (272, 273).
constexpr int userEventFields = 7;

} // namespace olderactions

// No extra actions are passed, so properties is the one entry wired here; it opens the same dialog
// as a double click.
void EventWidget::createActions()
{
    createContextMenu(tr("reset filter"), {});
    connect(propertiesAction(), &QAction::triggered, this, &EventWidget::eventProperties);
}

void EventWidget::showEventContextMenu(const QPoint &pos)
{
    runContextMenu(pos);
}

// Writes a column's value into the field that filters it. `column` is the shown position, so the
// order of `edits` must follow the columns from the description on: position 4 less
// DescriptionShown (3) gives edits[1], the item field. A position past the last edit fills no
// field.
void EventWidget::showFilterInFields(int column, const QString &value)
{
    QLineEdit *const edits[] = {m_ui->lneDescription, m_ui->lneItem, m_ui->lneSubitem,
                                m_ui->lneValue,       m_ui->lneUser, m_ui->lneComment};
    if (column == StampShown) {
        // The day is the part before the first blank: "05-03-2024 08:15:00" gives 05-03-2024.
        // Without a blank, indexOf gives -1 and left() keeps the whole text.
        const QDate day = QDate::fromString(value.left(value.indexOf(QLatin1Char(' '))),
                                            QStringLiteral("dd-MM-yyyy"));
        m_filterModel->setFilterMaximumDate(day);
        m_filterModel->setFilterMinimumDate(day);
        if (day.isValid()) {
            m_ui->dateBegin->setDate(day);
            m_ui->dateEnd->setDate(day);
        }
    } else if (column == StationShown) {
        stationitems::chooseText(m_ui->cboStation, value);
    } else if (column == TypeShown) {
        // A type missing from the list gives index -1, which leaves the combo with nothing chosen.
        m_ui->cboType->setCurrentIndex(
            m_ui->cboType->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (column >= DescriptionShown && column < DescriptionShown + int(std::size(edits))) {
        edits[column - DescriptionShown]->setText(value);
    }
    m_filterModel->sort(0, Qt::DescendingOrder);
    showFirstPage();
}

// The first page is shown last, once the fields, the filters and the type are all back, so that it
// is not filled from a half reset filter.
void EventWidget::resetFilter()
{
    for (QLineEdit *edit : {m_ui->lneItem, m_ui->lneSubitem, m_ui->lneDescription, m_ui->lneValue,
                            m_ui->lneUser, m_ui->lneComment})
        edit->clear();
    clearFilters(olderactions::firstPeriodDays);
    m_ui->cboType->setCurrentIndex(0);
    showFirstPage();
}

void EventWidget::eventProperties()
{
    // The page index is passed on because itemDoubleClicked maps it to a source row itself.
    itemDoubleClicked(contextPageIndex());
}

void EventWidget::itemDoubleClicked(const QModelIndex &modelIndex)
{
    const int row = sourceRow(modelIndex);
    if (row < 0)
        return;
    // A copy, because the dialog runs its own event loop and answers arriving meanwhile may change
    // the model's rows.
    const EventRow event = m_model->row(row);
    const QPair<QString, QString> shown = eventrequests::shownDateAndTime(event);
    const std::optional<QString> comment = eventrequests::acceptedComment(
        this, new EventProperties(this, mayWrite(), shown.first, shown.second, event.type,
                                  event.user, event.station, event.item, event.subitem, event.value,
                                  event.description, event.comment));
    // Nothing of the window may be read before this: it may have gone while the dialog was open.
    if (!comment)
        return;
    // The write right is asked again here, after the dialog, and not carried over from when it
    // opened.
    eventrequests::keepComment(*m_model, m_registration.client(), m_registration.widgetRef(), event,
                               comment, mayWrite(), compressionLevel());
}

void EventWidget::responseUpdateEventComment(const QString &recNr, qint16 iError)
{
    eventrequests::showCommentError(this, *m_model, recNr, iError);
}

void EventWidget::addEvent()
{
    const QString everywhere = tr("Vezuzav");
    QString station = everywhere;
    const QString user = m_memory ? m_memory->user().name() : QString();
    const quint16 userId = m_memory ? m_memory->userId() : 0;
    QStringList stations;
    if (m_memory) {
        for (const StationEntry &entry : m_memory->stations())
            stations.append(entry.referenceNumber() < 1
                                ? entry.name()
                                : stationitems::numbered(entry.referenceNumber(), entry.name()));
    }
    // Sorting comes before the prepend, so that the entry for everywhere stays on top whatever the
    // station names are.
    stations.sort();
    stations.prepend(everywhere);
    if (!m_ui->cboStation->currentText().isEmpty())
        station = m_ui->cboStation->currentText();

    // exec() runs a nested event loop in which the window or the dialog can be destroyed. The
    // guarded pointers turn null then, and the function leaves without touching a member; deleting
    // a null dialog does nothing.
    const QPointer<EventWidget> alive(this);
    const QPointer<AddEventWidget> dialog =
        new AddEventWidget(this, stations, Clock::instance().now(), tr("System"), user, station,
                           tr("Log"), tr("Log"), QString(), QString(), QString(), m_categories);
    const int result = Prompter::instance().exec(*dialog);
    if (!alive || !dialog) {
        delete dialog;
        return;
    }
    // The fields are read before the dialog is deleted, also after a cancel; the result decides
    // below whether anything is sent.
    const QDateTime when = dialog->getDateTime();
    // "007 Pumping station": the number is split off only when it is one, so that a name with
    // a blank stays whole.
    const QString text = SmartEventWidget::userEventText(
        stationitems::bareName(dialog->getStation()), dialog->getType(), dialog->getEvent(),
        dialog->getItem(), dialog->getCategory(), dialog->getValue(), dialog->getComment(),
        QString(), QString(), QString());
    delete dialog;
    if (result == QDialog::Accepted)
        eventrequests::sendUserEvent(m_registration.client(), m_registration.widgetRef(),
                                     mayWrite(), userId, when, text, compressionLevel());
}

void EventWidget::responseAddUserEvent(const QString &recNr, const QString &date,
                                       qint16 iCompressie, const QByteArray &baEvent)
{
    // A record number below 1 means that the event was not stored. Text that is no number converts
    // to 0 and counts as a failure too.
    if (recNr.toInt(nullptr, olderactions::decimal) < 1) {
        QMyMessageBox::critical(this, tr("Error in adding user event"), QString());
        return;
    }
    // The record is Latin-1 text parted by bars: station, type, description, item, subitem, value,
    // comment. A record with fewer parts, or with an unreadable stamp, adds no row and shows no
    // message; parts past the seventh are ignored.
    const QStringList fields =
        QString::fromLatin1(wire::unpackPayload(iCompressie, baEvent)).split(QLatin1Char('|'));
    const ListStamp stamp = ListStamp::fromDigits(date);
    if (fields.size() < olderactions::userEventFields || !stamp.isValid())
        return;
    EventRow row;
    row.stamp = stamp;
    row.recordId = recNr;
    row.station = fields.at(0);
    row.type = fields.at(1);
    row.description = fields.at(2);
    row.item = fields.at(3);
    row.subitem = fields.at(4);
    row.value = fields.at(5);
    row.comment = fields.at(6);
    // The record does not carry the user, so the name comes from the session of this client.
    row.user = m_memory ? m_memory->user().name() : QString();
    m_model->appendRow(row);
    // The extra row may have started another page.
    updatePageSelector();
}

void EventWidget::responseLogboekCategories(qint16 iCompressie, const QByteArray &baLines)
{
    // The result is not needed: no combo here lists the categories, and addEvent hands
    // `m_categories` to its dialog.
    readCategories(iCompressie, baLines);
}

void EventWidget::exportEvents()
{
    // The filter model is passed, not the page model, so the export is not bound to the page on
    // screen.
    clientlists::exportRows(this, *m_ui->tableView, *m_filterModel,
                            tr("The events were not exported. %1"));
}

void EventWidget::printButtonClicked()
{
    clientlists::printRows(this, m_filterModel, tr("EventList"));
}
