// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QString>

/// The view or window that picture objects belong to, as they see it: the requests their
/// action texts make (setpoints, values to ask, pictures to close, open or replace, menu
/// commands) and the cached text files they show. Every request carries texts only; the owner
/// decides what they mean. The picture views implement it; an object finds it with
/// qobject_cast on its owner.
class PictureObjectOwner
{
public:
    virtual ~PictureObjectOwner() = default;

    virtual void sendSetpoint(const QString &tagRef, const QString &valueToBeParsed,
                              const QString &condition, const QString &ackText,
                              const QString &min, const QString &max) = 0;
    virtual void askvalSetpoint(const QString &sendTo, const QString &formulaToAppend) = 0;
    virtual void closeTofWidget(const QString &toClose) = 0;
    virtual void openTofWidget(const QString &toOpen) = 0;
    virtual void openSubTofWidget(const QString &toOpen) = 0;
    /// A command keyword with its parameter ("TREND 12", "EXECUTE tool.exe").
    virtual void processMenuItem(const QString &action) = 0;
    /// Reads a cached file as Latin-1 text; false when the owner keeps no such file.
    virtual bool readTextFile(const QString &name, QString *text) const
    {
        Q_UNUSED(name)
        Q_UNUSED(text)
        return false;
    }
};

Q_DECLARE_INTERFACE(PictureObjectOwner, "vistrel.PictureObjectOwner")
