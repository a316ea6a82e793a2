// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QString>
#include <QStringRef>
#include <QStringList>

#include <array>
#include <memory>

class QByteArray;
class PictureObjectEvaluator;
class TofView;
class tofEmfWmf;
class tofGroup;
class tofObject;

/// One reading of a TOF picture into a view (`TofView::parseTof`): the block state machine
/// with its group stack, and the keys recognised by their first letter and a few letters at
/// fixed positions. Objects whose block never closes, and the header, are deleted when they
/// are dropped, which also takes their registrations out of the store.
class TofParser
{
public:
    /// Groups nested deeper are dropped with everything in them.
    static constexpr int maxGroupDepth = 1023;
    /// A point list's count is capped here, so that a wild count allocates nothing huge.
    static constexpr int maxPointCount = 65536;

    TofParser(TofView &view, int stationNumber, QStringList *tags, bool registerTags);
    ~TofParser();
    TofParser(const TofParser &) = delete;
    TofParser &operator=(const TofParser &) = delete;

    void parse(const QByteArray &data);

    /// What a key line sets; the key table maps keys to these.
    enum class Field : unsigned char;

private:
    void blockLine(const QStringRef &line);
    void openObject(int kind);
    void closeObject(bool groupClose);
    void keyLine(const QStringRef &key, const QStringRef &value);
    void apply(Field field, const QStringRef &value);
    /// Completes an expression for the picture and takes the store's references on its tags.
    QString expression(const QStringRef &text, QStringList *newTags);
    void addTags(const QStringList &newTags, bool registerWithObject);
    /// One shared copy of each text a picture repeats (styles, fonts, table names, labels).
    const QString &interned(const QStringRef &text);
    void pictureAction(const QStringRef &value, bool open);
    void readPoints(const QStringRef &value);
    /// An image object's file from the cache, when it holds it.
    void loadImage(tofEmfWmf &image);
    /// Deletes the current object unless it is an open group (the stack owns those).
    void dropCurrent();
    bool isOpenGroup(const tofObject *object) const;

    /// An expression as `expression` completes it: its text, the names that take a
    /// reference and the names it lists.
    struct CompletedExpression
    {
        QString text;
        QStringList taken;
        QStringList listed;
    };

    TofView &m_view;
    QString m_stationText;
    QStringList *m_tags;
    /// Where the objects' tags are registered; null when they are not.
    PictureObjectEvaluator *m_evaluator;
    /// By the expression's text in the picture being read.
    QHash<QStringRef, CompletedExpression> m_completed;
    QHash<QStringRef, QString> m_texts;
    std::unique_ptr<tofObject> m_header;
    tofObject *m_current = nullptr;
    int m_depth = 0;
    /// Groups opened beyond the deepest level, still to be closed.
    int m_overflowDepth = 0;
    /// Entry d holds the open group at depth d; entry 0 is unused.
    std::array<tofGroup *, maxGroupDepth + 1> m_groups{};
};
