// Copyright (c) Vistrel developers
// The news flash: asked for by the operator, or pushed by the server.
#include "shell/mainwindow.h"

#include "shell/newsflashwidget.h"
#include "ui/prompter.h"

#include <QMdiSubWindow>

// Shows news flashes: the operator's request runs a fresh dialog through the prompter, while data
// pushed by the server goes to an open "Newsflash" subwindow if there is one, and otherwise to a
// dialog built with that data.
void MainWindow::OpenNewsFlash()
{
    NewsFlashWidget dialog(&m_client, &m_dataStore, this);
    Prompter::instance().exec(dialog);
}

void MainWindow::OpenNewsFlash(const QString &fileName, qint16 iCompressie,
                               const QByteArray &qbaData)
{
    QMdiSubWindow *open = findSubWindowByTitle(tr("Newsflash"));
    if (open && open->widget()) {
        // Queued, so the arguments are copied and do not depend on the caller's references.
        QMetaObject::invokeMethod(open->widget(), "ResponseNewsFlash", Qt::QueuedConnection,
                                  Q_ARG(QString, fileName), Q_ARG(qint16, iCompressie),
                                  Q_ARG(QByteArray, qbaData));
        setActiveSubWindow(open);
        return;
    }
    NewsFlashWidget dialog(&m_client, &m_dataStore, fileName, iCompressie, qbaData, this);
    Prompter::instance().exec(dialog);
}
