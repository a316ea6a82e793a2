// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QPointer>
#include <QString>

class QWidget;

namespace konfex {

class TcpClient;

/// What the default trend and trend metatag dialogs do alike with their "|"-separated lists:
/// the payload both ways, sending a list and the save answer's box.
namespace trendlistexchange {

/// The list text of an answer; false, after a box on parent, when the payload does not unpack.
bool readList(QWidget *parent, qint16 compression, const QByteArray &payload, QString *text);
/// The Latin-1 bytes of a save text, packed at the level when that is not 0.
QByteArray packList(const QString &text, qint16 compression);
/// A request of the link that saves one packed list.
using SaveRequest = void (TcpClient::*)(qint16 widgetRef, qint16 compression,
                                        const QByteArray &payload);
/// Sends a list with the request, queued on the link; an empty list is sent as "ClearAll" only
/// after the user confirms the question. False when nothing was sent.
bool sendList(QWidget *parent, const QPointer<TcpClient> &link, qint16 widgetRef,
              qint16 compression, QString text, SaveRequest request,
              const QString &clearQuestion);
/// The box for a save answer's status: 1 or more saved, -2 file error, -1 data error.
void showSaveStatus(QWidget *parent, qint16 status);

} // namespace trendlistexchange

} // namespace konfex
