// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// Counts the running instances of this program, so that a cache shared by all instances is
/// cleared only by the last one. Tests install a `FixedInstanceCounter`.
class InstanceCounter
{
public:
    virtual ~InstanceCounter();
    /// Running processes of this program started by this user, the calling one included; 0 when
    /// the process list cannot be read.
    virtual int count() const;

    static InstanceCounter &instance();
    /// Installs a counter (not owned); nullptr restores the one that reads the process list.
    static void install(InstanceCounter *counter);

    /// The processes under `procRoot` (a /proc layout) whose real user id is `userId` and whose
    /// executable file is named `executableName`, ignoring case; 0 when the folder cannot be read.
    static int countProcesses(const QString &procRoot, uint userId, const QString &executableName);
};

/// A counter that answers a set number; installs itself while it lives.
class FixedInstanceCounter : public InstanceCounter
{
public:
    explicit FixedInstanceCounter(int count);
    ~FixedInstanceCounter() override;
    int count() const override { return m_count; }
    void setCount(int count) { m_count = count; }

private:
    int m_count;
};
