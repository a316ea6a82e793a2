// Copyright (c) Vistrel developers
#pragma once
#include <QCoreApplication>
#include <QString>

#include <memory>

class QProcess;

/// Runs the help viewer on the help collection of the user's language and makes it show a
/// page. The viewer starts at the first request, is reused while it runs and restarts when the
/// language changes; it is ended with the launcher.
class HelpLauncher
{
    Q_DECLARE_TR_FUNCTIONS(HelpLauncher)
public:
    /// The identifier under which the help collections are registered, before ".<language>".
    static constexpr char helpNamespace[] = "nl.vistrel.darevavera";

    /// `viewer`: the viewer program (a setting, "assistant" by default). `baseDirectory`: where
    /// the "doc" folder lies; empty for the working folder.
    explicit HelpLauncher(const QString &viewer = QStringLiteral("assistant"),
                          const QString &baseDirectory = QString());
    ~HelpLauncher();
    HelpLauncher(const HelpLauncher &) = delete;
    HelpLauncher &operator=(const HelpLauncher &) = delete;

    /// Shows `page` (a file in the collection's "doc/" folder) in the documentation of
    /// `language`; tells the user when there is no collection, when the viewer does not start
    /// and when it ends with an error.
    void showPage(const QString &language, const QString &page);
    /// True when the viewer runs afterwards.
    bool startViewer();

    const QString &language() const { return m_language; }
    bool usesEnglishFallback() const { return m_englishFallback; }
    bool isRunning() const;

private:
    void stopViewer();
    QString collectionFile(const QString &language) const;

    QString m_viewer;
    QString m_baseDirectory;
    std::unique_ptr<QProcess> m_process;
    QString m_language;
    bool m_englishFallback = false;
    /// The launcher ends the viewer itself: its end is no failure to report.
    bool m_stopping = false;
};
