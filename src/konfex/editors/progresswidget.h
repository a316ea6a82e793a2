// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <memory>

class QTimer;
namespace Ui {
class ProgressWidget;
}

namespace konfex {
class RequestRelay;

/// Follows one request of configuration actions while the server carries it out: the steps it
/// announced with their status icons, its messages, and Ok once it reports the end. When the
/// link closes or the server stays silent for 30 s, it says so and offers Ok as well, so the
/// administrator is never left waiting on a dialog that cannot finish.
class ProgressWidget : public QDialog
{
    Q_OBJECT
public:
    /// Silence after which the dialog stops waiting (milliseconds, on the clock seam).
    static constexpr qint64 silenceLimitMs = 30000;

    /// Registers with the relay (may be null) so that no answer to the request is missed.
    explicit ProgressWidget(RequestRelay *relay, QWidget *parent = nullptr);
    ~ProgressWidget() override;

    qint16 widgetRef() const { return m_widgetRef; }
    /// Writes step `step` (from 1) with its text and status icon, growing the table.
    void setStep(int step, const QString &text, int status);
    void fillTodoList(const QStringList &todoList);
    /// True once the server reported the end, or the dialog stopped waiting.
    bool isFinished() const;
    /// True when the server reported the end of the actions with status 0.
    bool succeeded() const { return m_succeeded; }
    /// Ends the wait when the link is gone or the server has been silent too long.
    void checkLink();

public slots:
    void updateStatus(int iStep, int iStatus);
    void addStatusText(QString text);
    void ResponseTodoList(qint16 iStatus, QStringList todoList);
    void StatusUpdateStationXML(qint16 iStatus, QString message, qint16 iCompressie,
                                QByteArray statusList);

private:
    void heardFromServer();
    bool hasFailedStep() const;
    static QIcon statusIcon(int status);

    std::unique_ptr<Ui::ProgressWidget> m_ui;
    QPointer<RequestRelay> m_relay;
    qint16 m_widgetRef = 0;
    QTimer *m_linkTimer = nullptr;
    qint64 m_lastHeardMs = 0;
    bool m_succeeded = false;
};

} // namespace konfex
