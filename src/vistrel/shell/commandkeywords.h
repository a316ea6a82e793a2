// Copyright (c) Vistrel developers
#pragma once
#include "shell/externalcommand.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>

class QMdiArea;
class QObject;

/// Interprets the command keywords of picture menus and click actions ("ALARMLIST 12",
/// "TREND Pumps", "EXECUTE https://..."): checks the logged-on user's right for the keyword
/// and asks the target to open the module by invoking its open-module slot by name, queued.
/// Messages go to the target's `Messagebox(QString,int)`.
class CommandKeywords
{
    Q_DECLARE_TR_FUNCTIONS(CommandKeywords)
public:
    /// The user record's test: privilege id and mask (0 asks whether the user lacks it).
    using PrivilegeCheck = std::function<bool(int id, int mask)>;

    /// `mdiArea` steps back and forward; may be null.
    CommandKeywords(QObject *target, PrivilegeCheck hasPrivilege, QMdiArea *mdiArea,
                    ExternalCommand execute);

    /// Carries out the first row whose keyword matches, case-sensitively; an unknown keyword
    /// or a missing right does nothing.
    void process(const QString &command, const QString &param) const;

private:
    /// True when the user holds the privilege at some level (mask 0), or all bits of `mask`.
    bool holds(int privilege, int mask) const;
    void showError(const QString &text) const;
    void invoke(const char *slot) const;
    void execute(const QString &param) const;

    QPointer<QObject> m_target;
    PrivilegeCheck m_hasPrivilege;
    QPointer<QMdiArea> m_mdiArea;
    ExternalCommand m_execute;
};
