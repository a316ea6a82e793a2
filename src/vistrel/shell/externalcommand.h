// Copyright (c) Vistrel developers
#pragma once
#include <QCoreApplication>
#include <QStringList>

class QWidget;

/// Carries out what a picture or menu asks to execute. Web addresses (http and https) open in
/// the desktop's browser. A program starts only when the settings allow it by name, with its
/// arguments as a list and no shell, after the operator agrees. Everything else is refused:
/// the text comes from downloaded pictures, so it never names a local file to open.
class ExternalCommand
{
    Q_DECLARE_TR_FUNCTIONS(ExternalCommand)
public:
    enum class Outcome { Opened, Started, Declined, Refused, Failed };

    /// `allowedPrograms`: the programs that may start, each exactly as a command names it.
    explicit ExternalCommand(QStringList allowedPrograms);

    /// `command`: an address, or a program followed by its arguments (quoted where they hold
    /// blanks). A refusal or failure fills `errorMessage` for the operator.
    Outcome run(const QString &command, QWidget *parent, QString *errorMessage) const;

private:
    QStringList m_allowedPrograms;
};
