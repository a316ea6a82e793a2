// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QList>
#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace konfex {

class RequestRelay;

/// What the settings dialogs' controls showed when their values were loaded, so that only the
/// values of controls the user changed are written back: a value a control cannot show (an
/// unknown device, a baud rate outside the list, a flag of 2) then stays as the server has it.
class SettingsControls
{
public:
    /// Notes what each control shows now as its loaded state.
    void noteLoaded(const QList<QWidget *> &controls);
    /// True when the control shows something else than was noted; false when never noted.
    bool isChanged(const QWidget *control) const;
    /// The text, item or check state a line edit, combo box or check box shows.
    static QString shownState(const QWidget *control);
    /// Lets the user look but not change: line edits become read-only, combo boxes and check
    /// boxes ignore mouse and keyboard; the controls in `kept` stay usable.
    static void makeReadOnly(QWidget *root, const QList<QWidget *> &kept);

    /// OK of a server program's settings dialog: closes it when nothing changed, else sends
    /// the changes as one parameter list update through the relay and closes it; with the link
    /// closed, or the update refused, it stays open with its edits and says so in `message`.
    static void sendOnOk(QDialog &dialog, QLabel *message, RequestRelay *relay, qint16 widgetRef,
                         const QString &changes, const QString &application);
    /// Cancel: closes at once without changes, else only after the user confirms dropping them.
    static void cancelDroppingChanges(QDialog &dialog, bool hasChanges);

private:
    QHash<const QWidget *, QString> m_loaded;
};

} // namespace konfex
