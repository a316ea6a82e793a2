// Copyright (c) Vistrel developers
#pragma once
#include "users/blockingrule.h"

#include "lists/tagrecord.h"
#include "ui/fieldtable.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>

#include <memory>

namespace Ui {
class BlokkeerProperties;
}

namespace konfex {

class DBMemory;
class KnownStation;
class RequestRelay;

/// Edits one alarm-blocking rule: the watched station and tag with its activation and
/// deactivation conditions, and either the blocking of that station or an alarm number with a
/// second station to block, by the blocking and deblocking tags. The tag lists of the chosen
/// stations come from the server (120, then the end marker 215) and are kept for the dialog's
/// life; until a station's list arrives its lists hold the rule's own texts.
class BlokkeerProperties : public QDialog
{
    Q_OBJECT
public:
    /// store gives the station map; without relay (or its link) nothing is asked and the lists
    /// keep the rule's texts.
    BlokkeerProperties(const DBMemory *store, const BlockingRule &rule, RequestRelay *relay,
                       QWidget *parent = nullptr);
    ~BlokkeerProperties() override;

    /// Writes the form into the rule (its other fields stay); the station fields carry station
    /// references, the keys of the station map. Always true.
    bool getRule(BlockingRule &rule) const;
    /// The fields the administrator types or chooses, each with the rule its text must keep.
    const QVector<fieldtable::Field> &typedFields() const { return m_typedFields; }
    /// The tag lists received so far, by station number.
    const QMap<quint16, QList<TagRecord>> &tagLists() const { return m_tagLists; }

public slots:
    /// Refuses texts the rule's text form cannot carry.
    void accept() override;
    void applyButton();
    /// Keeps one station's tag list (answer 120); the end marker shows it.
    void buildStationTags(quint16 iLokRef, qint16 iCompressie, QByteArray tagList);
    /// Rebuilds the tag, alarm and blocking lists from the kept tag lists (answer 215).
    void requestEndTrendMarker();
    /// Follows the mode and the alarm: enabling and the SMS command texts.
    void updateMrc();
    void updateLoc();
    void updateLocBlock();

private:
    const QMap<int, KnownStation> &stations() const;
    void setRule(const BlockingRule &rule);
    /// Fills the three station fields from the station list's current entry; the station number.
    int showStation(bool block);
    /// updateLoc and updateLocBlock: the station fields, the command texts and the tag lists.
    void followStation(bool block);
    /// Asks for a station's tag list and the end marker; false when it is kept or unlinked.
    bool askTags(int station);
    void askEndMarker();
    void buildTypedFields();
    /// Whether the user changed what a typed field showed when the rule was opened.
    bool changed(const QWidget *control) const;
    /// Whether the location list still shows the rule's own station.
    bool showsStoredLocation() const;
    /// Whether the blocking lists still belong to the rule's own mode and station.
    bool showsStoredBlockStation() const;
    /// After a rebuild: a list whose rule's own entry was chosen before it gets that entry
    /// back, from the station's list or as the rule holds it; the blocking values with it.
    void keepStoredEntries(const QVector<bool> &stored, const QString &blockValue,
                           const QString &deblockValue);

    std::unique_ptr<Ui::BlokkeerProperties> m_ui;
    /// The rule as it was given: what the user did not change goes back as it came.
    BlockingRule m_loaded;
    QPointer<const DBMemory> m_store;
    QPointer<RequestRelay> m_relay;
    qint16 m_widgetRef = 0;
    QMap<quint16, QList<TagRecord>> m_tagLists;
    /// Stations whose list was asked for: asked once, even while the answer is under way.
    QSet<quint16> m_asked;
    QVector<fieldtable::Field> m_typedFields;
    /// What each typed field showed when the rule was opened: only edits are checked.
    QHash<const QWidget *, QString> m_shown;
};

} // namespace konfex
