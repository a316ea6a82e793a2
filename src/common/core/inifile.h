// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>

/// An ini file of either program, read ignoring the letter case of groups and keys.
/// Files written on Windows, where the ini format ignores case, hold keys of one group under
/// another spelling of its name (the "MAP/..." keys in the "[Map]" section); here such a key
/// is found all the same. Writing uses the spelling given and drops the other spellings.
class IniFile
{
public:
    explicit IniFile(const QString &path);

    const QString &path() const { return m_path; }
    /// True when the file holds the key in any spelling.
    bool contains(const QString &key) const { return !storedKey(key).isEmpty(); }
    /// The exact spelling first, else the first spelling that differs only in letter case.
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    /// The value as text. An unquoted comma makes the ini format read a value as a list; such
    /// a value is joined again with commas, so that hand-edited texts are not lost.
    QString text(const QString &key, const QString &defaultValue = QString()) const;
    /// Takes nothing while the file is a symbolic link: it is never written through one.
    void setValue(const QString &key, const QVariant &value);

    /// Makes the file readable and writable by its owner only (creating it when missing), so
    /// that it may hold passwords; call before the first `setValue`.
    bool restrictToOwner(QString *errorMessage = nullptr);
    /// Writes the changes to disk. False, with a message, when the file cannot be written or
    /// is a symbolic link.
    bool save(QString *errorMessage = nullptr);

    /// For readers that take a QSettings (exact spelling only).
    const QSettings &settings() const { return m_settings; }

private:
    bool isLink() const;
    QString linkRefusal() const;
    /// "" when the file lacks the key.
    QString storedKey(const QString &key) const;

    QString m_path;
    QSettings m_settings;
    /// Lower-case key -> the spellings the file holds, in the file's order.
    QHash<QString, QStringList> m_spellings;
};
