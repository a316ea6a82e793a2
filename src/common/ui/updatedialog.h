// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class UpdateDialog;
}

/// Offers the update that the server announces at log-on: fetches the update client from the
/// server, saves it in a download folder of its own below the cache location and, when its
/// SHA-256 matches the configured value, starts it and ends the program. Both programs show it;
/// each passes its own server link.
class UpdateDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Program { Vistrel, Konfex };
    Q_ENUM(Program)

    /// What the dialog needs of a program's server link: the request slot
    /// requestDatabaseFile(qint16,quint16,qint16,QString), reached by name, and a
    /// registration under which the answer comes back to the dialog.
    struct ServerLink
    {
        QPointer<QObject> client;
        std::function<qint16(QObject *)> registerWidget;
        std::function<void(qint16)> unregisterWidget;

        /// The link of a server link class with registerWidget and unregisterWidget.
        template<class Client>
        static ServerLink of(Client *client);
    };

    /// The dialog's result once the update client runs: the caller stops what it was doing,
    /// as the program is ending. "Continue without updating" accepts the dialog.
    static constexpr int clientStartedResult = 2;

    /// The file asked of the server, as the server names it.
    static constexpr char updateClientFile[] = "prog\\update\\autoupdateclient.exe";
    /// The name under which the client is saved; an answer naming another file is refused.
    static constexpr char updateClientName[] = "autoupdateclient.exe";
    /// Where the client is saved: never the working folder, whose ini file an answer could
    /// otherwise replace.
    static QString downloadFolder();

    /// `expectedSha256`: the hexadecimal SHA-256 of the update client as the settings hold it;
    /// empty means the client is never started. The compression level comes from the parent's
    /// property "Compressie" (-1 without one).
    UpdateDialog(Program program, const ServerLink &link, quint16 userId,
                 const QString &expectedSha256, QWidget *parent = nullptr);
    ~UpdateDialog() override;

    qint16 widgetRef() const { return m_widgetRef; }
    /// The lines of the progress list, in order.
    QStringList progressLines() const;
    int progressValue() const;

public slots:
    void UpdateNow();
    void responseDatabaseFile(qint16 iCompressie, const QString &fileName,
                              const QByteArray &baFile);

private:
    void report(const QString &line);
    void setProgress(int percent);
    /// Starts the saved client when its checksum is the configured one.
    void startClient(const QString &path, const QByteArray &data);
    QString programName() const;

    std::unique_ptr<Ui::UpdateDialog> m_ui;
    Program m_program;
    ServerLink m_link;
    qint16 m_widgetRef = 0;
    quint16 m_userId;
    qint16 m_compression = -1;
    QString m_expectedSha256;
    /// Requests sent by "Update now" whose answer has not come: an answer without one is
    /// not the dialog's to take.
    int m_pendingRequests = 0;
};

template<class Client>
UpdateDialog::ServerLink UpdateDialog::ServerLink::of(Client *client)
{
    ServerLink link;
    link.client = client;
    if (!client)
        return link;
    QPointer<Client> guarded(client);
    link.registerWidget = [guarded](QObject *widget) {
        return guarded ? guarded->registerWidget(widget) : qint16(0);
    };
    link.unregisterWidget = [guarded](qint16 widgetRef) {
        if (guarded)
            guarded->unregisterWidget(widgetRef);
    };
    return link;
}
