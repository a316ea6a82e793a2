// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>
#include <QStringList>

/// Collects the lines a logging category writes while it lives (the demo server's "demo.server"
/// unless told otherwise), so that a test reads what the log shows. One at a time.
class LogCapture
{
public:
    explicit LogCapture(const char *category = "demo.server")
        : m_category(category)
    {
        current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::capture);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines;

private:
    static LogCapture *&current()
    {
        static LogCapture *capture = nullptr;
        return capture;
    }
    static void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        LogCapture *capture = current();
        if (capture && context.category && qstrcmp(context.category, capture->m_category) == 0)
            capture->lines.append(message);
    }

    const char *m_category;
    QtMessageHandler m_previous = nullptr;
};
