// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

/// The settings of the demo server's companion programs (the communicator with its modem
/// presets, the alarm handler, the Pelgrin program), as the configuration program reads and
/// writes them. What a save sends is kept while the server runs. (The automatic reports are the
/// report store's.)
class DemoKonfexSettings
{
public:
    DemoKonfexSettings();

    /// The parameter list of a program ("COMMUNICATOR", "MODEM", "ALARMHANDLER", "PELGRIN");
    /// empty for another name.
    QByteArray programList(const QString &program) const;
    /// Takes over the parameters of a list text: a known section and key name gets the new
    /// value, others are added. False for an unknown program or a malformed text.
    bool updateProgramList(const QString &program, const QByteArray &text);

private:
    struct Param
    {
        QString section;
        QString name;
        QString value;
    };
    QHash<QString, QList<Param>> m_programs;
};
