// Copyright (c) Vistrel developers
#pragma once
#include "editors/editorhost.h"

#include <QObject>
#include <QPointer>

class Konfex;

namespace konfex {

/// The configuration editors' view of the main window; a child of it, shared by its editors.
class KonfexEditorHost : public QObject, public EditorHost
{
    Q_OBJECT
public:
    explicit KonfexEditorHost(Konfex *mainWindow);

    /// The main window's host, made on first use.
    static KonfexEditorHost *of(Konfex *mainWindow);

    bool hasPrivilege(int privilege, int level) const override;
    bool userKindIsZero() const override;
    int openActionCount() const override;
    int failedConfigurationCount() const override;
    bool configurationActionsPending() const override;
    TcpClient *tcpClient() const override;
    qint16 compression() const override;
    void message(const QString &text, int kind) override;

private:
    QPointer<Konfex> m_mainWindow;
};

} // namespace konfex
