// Copyright (c) Vistrel developers
#pragma once
#include "quality/validationsample.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

/// The validation data answer (message 364): a head that names the trend, then one record per
/// measured value with its rule flags and its correction, the stamps shortened against the record
/// before. One reader for the plot area's validation mode and the validation window.
namespace validationanswer {

using Samples = QMap<QDateTime, ValidationSample>;

/// Reads an answer's text. Every sample goes into `all` under its stamp (a later record of the
/// same stamp replaces an earlier one) and, when it breaks a rule, into `violating` as well, when
/// given; neither is emptied first. Records of fewer than two fields, or whose stamp names no
/// moment, are skipped. Returns the trend reference of the head; empty, with nothing read, when
/// the text has no head before its first ";".
QString read(const QByteArray &text, Samples &all, Samples *violating = nullptr);

/// The same for the payload as it arrives: unpacked first when the compression flag is not 0,
/// never beyond the size cap of answers. A payload that does not unpack reads as empty.
QString read(qint16 compression, const QByteArray &payload, Samples &all,
             Samples *violating = nullptr);

} // namespace validationanswer
