// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

/// The analyses the demo server keeps while it runs: the demo's own, those the designer saves
/// (260), removed (268), listed (264) and read back by name (216) for the designer and the
/// player alike.
class DemoSavedAnalyses
{
public:
    /// "stored\" ... ".ana" in any case, with a name between.
    static bool isStored(const QString &fileName);
    /// 1 when kept; 0 for a name that is no "stored\...ana".
    qint16 save(const QString &fileName, const QByteArray &text);
    /// One "name;status" record per name: 1 removed, -1 not found.
    QString remove(const QStringList &fileNames);
    bool contains(const QString &fileName) const;
    QByteArray file(const QString &fileName) const;
    QStringList names() const;

private:
    QMap<QString, QByteArray> m_files; ///< keyed by the upper-cased name
    QMap<QString, QString> m_names;    ///< upper-cased name → name as saved
};
