// Copyright (c) Vistrel developers
#pragma once
#include "users/blockingrule.h"

#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QWidget>

#include <memory>

class QSortFilterProxyModel;

namespace Ui {
class BlokkeerWidget;
}

namespace konfex {

class BlockingTableModel;
class DBMemory;
class RequestRelay;
class TableClipboard;

/// The work area's page of the server's alarm-blocking rules: a table of the rule numbers 1 to
/// 100, edited in place or through the rule dialog, whose new and changed rules are saved in one
/// request. It talks to the server through the main window by slot name; the answers reach it
/// through the work area. Rules that differ from the server's copy count as unsent edits.
class BlokkeerWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int tableRows = 100;
    /// The relay sends the requests, also the rule dialog's for station tags, on the link of
    /// the log-on at hand (the page outlives a log-on when it holds unsent edits); store gives
    /// the rights and the stations.
    BlokkeerWidget(RequestRelay *relay, const DBMemory *store, QWidget *parent = nullptr);
    ~BlokkeerWidget() override;

    BlockingTableModel *model() const { return m_model; }
    const QMap<int, BlockingRule> &rules() const { return m_rules; }
    /// True while a row holds a rule that a save would send.
    bool hasUnsentEdits() const;

public slots:
    void copy();
    void paste();
    void cut();
    void del();
    /// Asks the server for the rules again.
    void update();
    /// Opens the rule dialog for the first row without a rule.
    void GearAddClicked();
    /// Opens the rule dialog for the current row.
    void itemDoubleClicked(const QModelIndex &index);
    /// Builds the table ("All", sorted on the rule number) or refreshes it in place ("Update").
    void resetTableView(QString type);
    /// Takes over the rules the server sent (answer 299).
    void responseBlokkeer(qint16 iCompressie, QByteArray baData);
    /// Sends the new and changed rules (message 300).
    void applyButton();
    /// Shows the result of a save (answer 301).
    void responseSaveBlokkeer(qint16 iStatus);

private:
    bool mayWrite() const;
    /// What a save of the row sends: a rule, or nothing when it is unchanged from the stored
    /// rules or without station.
    bool wouldSend(int row, BlockingRule *rule, const QMap<int, BlockingRule> &stored) const;
    /// Whether a row differs from the stored rules.
    bool differsFrom(const QMap<int, BlockingRule> &stored) const;
    /// Runs the rule dialog on the rule of the (model) row; true when it was accepted, with the
    /// rule as the row holds it now and the fields the dialog changed.
    bool editRule(BlockingRule &rule, int row);
    void updateUnsentMark();
    /// Opens the cell (of the model) again on the text it refused, focused and selected.
    void editAgain(int row, int column, const QString &typed);
    /// The link went: a save it did not answer leaves its rules unsent edits, as a refused one
    /// does; the rules of a save it confirmed are the server's.
    void forgetSentRules();
    /// Clipboard work leaves the rows where they are until it is done.
    template<typename Work>
    void unsorted(Work work);

    std::unique_ptr<Ui::BlokkeerWidget> m_ui;
    QPointer<RequestRelay> m_relay;
    QPointer<const DBMemory> m_store;
    BlockingTableModel *m_model;
    QSortFilterProxyModel *m_sorted;
    std::unique_ptr<TableClipboard> m_clipboard;
    QMap<int, BlockingRule> m_rules;
    /// The rules of the last save sent, until the server answers it.
    QMap<int, BlockingRule> m_sentRules;
    /// The rules of a save the server confirmed, until the list asked for after it comes.
    QMap<int, BlockingRule> m_savedRules;
    /// Set by a confirmed save: the next list is the one just saved.
    bool m_takeNextList = false;
};

} // namespace konfex
