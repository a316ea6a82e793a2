// Copyright (c) Vistrel developers
#pragma once
#include "lists/trendlistdialog.h"

#include "core/fieldcheck.h"

#include <QColor>
#include <QMap>
#include <QStringList>
#include <QVector>

#include <memory>

class QListWidgetItem;
namespace Ui {
class DefaultTrendSettings;
}

namespace konfex {

class RequestRelay;
class Trend;

/// The modal dialog in which an administrator edits the server's sixteen default trends: each
/// binds a metatag to a curve colour, a Y-axis range and side and the decimals shown. It asks
/// the server for them when it opens and sends them back whole on Apply, which waits until they
/// have arrived.
class DefaultTrendSettings : public TrendListDialog
{
    Q_OBJECT
public:
    static constexpr int trendCount = 16;

    /// relay may be null: then nothing is asked or sent.
    DefaultTrendSettings(RequestRelay *relay, QWidget *parent = nullptr);
    ~DefaultTrendSettings() override;

    /// The record of a trend number, 1 to 16; null for another number.
    const Trend *trend(int nr) const;
    /// The colour the form shows; invalid while unset.
    QColor shownColor() const { return m_shownColor; }
    /// The "|"-separated save text Apply would send ("" when no trend has a metatag): the
    /// server's records in its order, each unchanged one as it came, then the trends it did not
    /// send that now have a metatag.
    QString saveText() const;
    /// Why trends cannot be saved, one field a line, naming the trend; empty when all can.
    QString typedProblem() const;
    /// The rules of a trend's meta tag, minimum and maximum, in that order.
    static const QVector<fieldcheck::Rule> &fieldRules();
    enum RuleIndex { MetaTagRule, MinimumRule, MaximumRule };

public slots:
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void responseDefaultTrends(qint16 iCompressie, QByteArray baData);
    void applyButton();
    void responseSaveDefaultTrends(qint16 iStatus);
    void colorButtonClicked();

private:
    void storeForm(Trend &trend) const;
    void showTrend(const Trend *trend);
    void showColor(const QColor &color);

    std::unique_ptr<Ui::DefaultTrendSettings> m_ui;
    /// Keyed by the number as text, so "10" comes before "2" as the server expects.
    QMap<QString, Trend *> m_trends;
    /// Each trend's meta tag, minimum and maximum as the server sent them, by number.
    QMap<int, QStringList> m_received;
    /// The records of the last answer in its order, as they came; a save writes back each one
    /// whose trend nobody changed as it stands.
    QStringList m_receivedRecords;
    QColor m_shownColor;
};

} // namespace konfex
