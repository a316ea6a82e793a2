// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class QDomElement;
class QObject;
class tofObject;

/// Prepares a received SVG picture for one picture window: reads the picture's own root
/// attributes (open and close actions, location, window mode), rewrites the program's binding
/// attributes of its elements into evaluable expressions (equal signs doubled, "XXX", "LOCAL."
/// and "USER" tag names completed), and turns every bound element with an id into a `tofObject`
/// binding record. It also lists the files the picture needs and, per element, the tags it
/// reads. It owns the records.
class SvgBindings
{
public:
    /// `actionTarget` receives the records' click actions; `stationNumber` 0 or less is no
    /// station; `pictureName` (a "#" suffix included) completes local tag names.
    SvgBindings(QObject *actionTarget, int stationNumber, const QString &pictureName, int userId);
    ~SvgBindings();
    SvgBindings(const SvgBindings &) = delete;
    SvgBindings &operator=(const SvgBindings &) = delete;

    /// The picture with its bound elements rewritten; empty when the bytes are no XML document
    /// (nothing is bound then).
    QByteArray prepare(const QByteArray &picture);

    /// Element id to binding record, ordered by id.
    const QMap<QString, tofObject *> &records() const { return m_records; }
    /// The record of an element id; null for none. Found by hash: ticks look up many.
    tofObject *record(const QString &id) const { return m_recordsById.value(id); }
    /// The tables, station ini files and images the picture names, in order, duplicates kept.
    QStringList files() const { return m_files; }
    /// One entry per bound element with tags: its id and each distinct tag, joined by "|".
    QStringList references() const { return m_references; }
    QStringList openActions() const { return m_openActions; }
    QStringList closeActions() const { return m_closeActions; }
    /// The number an open action gives "@SYSTEM.LOKATIE"; 0 without one.
    int locationNumber() const { return m_locationNumber; }
    /// The root attribute "menubar": above 0 the window leaves the tabbed area.
    int detachMode() const { return m_detachMode; }

    /// "a = b" becomes the script comparison "a == b"; "==", "<=" and ">=" stay.
    static QString doubleEqualSigns(const QString &expression);
    /// Completes the tag names of an expression for this picture into `out` and returns the
    /// distinct names (without "@") in order of appearance.
    QStringList collectTagReferences(const QString &expression, QString &out) const;

private:
    void readRootAttributes(QDomElement &root);
    QStringList rootActions(QDomElement &root, const char *attribute);
    void bindElement(QDomElement &element);
    void bindAttributes(QDomElement &element, tofObject &record, QStringList &tags);
    void rewriteImageReference(QDomElement &element);
    /// Rewrites the attribute as an expression in the element and collects its tags.
    QString rewritten(QDomElement &element, const QString &attribute, QStringList &tags) const;

    QObject *m_actionTarget;
    int m_stationNumber;
    QString m_pictureName;
    int m_userId;
    QMap<QString, tofObject *> m_records;
    QHash<QString, tofObject *> m_recordsById; ///< the same records
    QStringList m_files;
    QStringList m_references;
    QStringList m_openActions;
    QStringList m_closeActions;
    int m_locationNumber = 0;
    int m_detachMode = 0;
};
