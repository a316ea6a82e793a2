// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>
#include <QIcon>
#include <QString>

#include <memory>

namespace Ui {
class aboutBox;
}

/// What the about box shows of a build; each program passes its own values.
struct BuildInfo
{
    QString release;   ///< e.g. "Release 7.2.1", the text the log-on request carries
    QString revision;  ///< the build number, shown as it stands
    QString buildDate; ///< "yyyyMMdd", shown as "dd-MM-yyyy"
    QString buildTime; ///< shown as it stands
};

/// The small modal dialog that shows which build of a program runs: release, revision, build
/// date and build time. It holds no values of its own; whoever opens it fills them in.
class aboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit aboutBox(QWidget *parent = nullptr);
    ~aboutBox() override;

    void setBuild(const BuildInfo &build);

    /// Makes a box without parent, fills it and runs it through the prompter. A null icon keeps
    /// the operator display's window icon; the configuration program passes its own.
    static void run(const BuildInfo &build, const QIcon &windowIcon = QIcon());

private:
    std::unique_ptr<Ui::aboutBox> m_ui;
};
