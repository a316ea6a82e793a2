// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// The RTU ID as every window of the program writes and shows it: the plant number (in brackets
/// for a "TBOX_IP" station), then "/" and the first of the type, the node number and the
/// protocol password that is set, type and node number when they read above 0. Station 1 with
/// node number 1 is "1/1" in the station lists, the station window, the overview and the block
/// settings alike. Where the text is only shown, the password gives way to a fixed mask.
namespace rtuidtext {

/// Whether the password after the "/" is written (the station lists, the station line) or
/// masked (the windows that only show the RTU ID).
enum class Password { Written, Masked };

/// The mask shown in place of a password.
QString passwordMask();

/// The leading integer of an option text: blanks skipped, an optional minus, then digits; 0
/// when there are none.
int leadingInteger(const QString &text);

/// The RTU ID of a station from its parts; `type` and `nodeNumber` as their texts.
QString text(const QString &plantNumber, const QString &protocol, const QString &type,
             const QString &nodeNumber, const QString &password, Password shown = Password::Masked);

} // namespace rtuidtext
