// Copyright (c) Vistrel developers
#pragma once
#include "lists/trendlistdialog.h"

#include <QStringList>

#include <memory>

class QListWidgetItem;
namespace Ui {
class TrendMetaTags;
}

namespace konfex {

class RequestRelay;

/// The modal dialog in which an administrator keeps the server's list of trend metatags: it
/// asks for the list when it opens, adds, renames and removes names (upper case when typed) and
/// sends the whole list back on Apply, which waits until the list has arrived.
class TrendMetaTags : public TrendListDialog
{
    Q_OBJECT
public:
    /// relay may be null: then nothing is asked or sent.
    TrendMetaTags(RequestRelay *relay, QWidget *parent = nullptr);
    ~TrendMetaTags() override;

    /// The names in list order.
    QStringList metaTags() const;

public slots:
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void responseTrendMetaTags(qint16 iCompressie, QByteArray baData);
    void addButton();
    void changeButton();
    void removeButton();
    void applyButton();
    void responseSaveTrendMetaTags(qint16 iStatus);

private:
    void appendItem(const QString &text);
    bool contains(const QString &text) const;
    void tell(const QString &text);
    /// Tells why the name cannot be kept, naming the field; false when it can.
    bool refused(const QString &name);

    std::unique_ptr<Ui::TrendMetaTags> m_ui;
};

} // namespace konfex
