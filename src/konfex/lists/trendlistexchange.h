// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QPointer>
#include <QString>

class QWidget;

namespace konfex {

class RequestRelay;

/// What the default trend and trend metatag dialogs do alike with their "|"-separated lists:
/// the payload both ways, sending a list and the save answer's box.
namespace trendlistexchange {

/// The list text of an answer; false, after a box on parent, when the payload does not unpack.
bool readList(QWidget *parent, qint16 compression, const QByteArray &payload, QString *text);
/// A request of the relay that saves one list.
using SaveRequest = bool (RequestRelay::*)(qint16 widgetRef, const QString &list);
/// Sends a list with the relay's request; an empty list is sent as "ClearAll" only after the
/// user confirms the question. False when nothing was sent.
bool sendList(QWidget *parent, const QPointer<RequestRelay> &relay, qint16 widgetRef, QString text,
              SaveRequest request, const QString &clearQuestion);
/// The box for a save answer's status: 1 or more saved, -2 file error, -1 data error.
void showSaveStatus(QWidget *parent, qint16 status);

} // namespace trendlistexchange

} // namespace konfex
