// Copyright (c) Vistrel developers
#pragma once
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>

/// A fresh temporary folder that is the working folder while it lives: the program finds its
/// ini file in the working folder.
class WorkingFolder
{
public:
    WorkingFolder()
        : m_previous(QDir::currentPath())
    {
        m_entered = m_folder.isValid() && QDir::setCurrent(m_folder.path());
    }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    bool isEntered() const { return m_entered; }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    QString m_previous;
    bool m_entered = false;
};

/// A list of texts from literals.
inline QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}
