// Copyright (c) Vistrel developers
#pragma once
#include "editors/editorhost.h"

#include <QObject>
#include <QPointer>

namespace konfex {

class ProgramHost;

/// The configuration editors' view of the program; a child of the main window, shared by its
/// editors.
class ProgramEditorHost : public QObject, public EditorHost
{
    Q_OBJECT
public:
    /// mainWindow implements `ProgramHost`.
    explicit ProgramEditorHost(QObject *mainWindow);

    /// The main window's host, made on first use; null when mainWindow is no `ProgramHost`.
    static ProgramEditorHost *of(QObject *mainWindow);

    bool hasPrivilege(int privilege, int level) const override;
    bool userKindIsZero() const override;
    int openActionCount() const override;
    int failedConfigurationCount() const override;
    bool configurationActionsPending() const override;
    RequestRelay *relay() const override;
    void message(const QString &text, int kind) override;

private:
    ProgramHost *program() const;

    QPointer<QObject> m_mainWindow;
};

} // namespace konfex
