// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/objectpropertyreader.h"

#include <QHash>
#include <QString>
#include <QStringRef>
#include <QStringList>

#include <array>
#include <memory>

class DBMemory;
class QByteArray;
class PictureObjectEvaluator;
class TofView;
class tofEmfWmf;
class tofGroup;
class tofObject;

/// One reading of a TOF picture into a view (`TofView::parseTof`): the block state machine
/// with its group stack, the picture's own keys (graphs, window, open and close actions) and
/// its expression completion. Objects whose block never closes, and the header, are deleted
/// when they are dropped, which also takes their registrations out of the store.
class TofParser : private ObjectPropertyReader
{
public:
    /// Groups nested deeper are dropped with everything in them.
    static constexpr int maxGroupDepth = 1023;
    using ObjectPropertyReader::maxPointCount;

    TofParser(TofView &view, int stationNumber, QStringList *tags, bool registerTags);
    ~TofParser() override;
    TofParser(const TofParser &) = delete;
    TofParser &operator=(const TofParser &) = delete;

    void parse(const QByteArray &data);

private:
    void blockLine(const QStringRef &line) override;
    /// Completes an expression for the picture and takes the store's references on its tags.
    const Expression &expression(const QStringRef &text) override;
    void collect(const QStringList &tags, bool registerObject) override;
    DBMemory *store() const override;
    void apply(Field field, const QStringRef &value) override;
    void openObject(int kind);
    void closeObject(bool groupClose);
    void pictureAction(const QStringRef &value, bool open);
    /// An image object's file from the cache, when it holds it.
    void loadImage(tofEmfWmf &image);
    /// Deletes the current object unless it is an open group (the stack owns those).
    void dropCurrent();
    /// Takes the references of the expressions' later uses.
    void takeLaterReferences();
    bool isOpenGroup(const tofObject *object) const;

    /// An expression as `expression` completes it, with the names that take a reference.
    struct CompletedExpression : Expression
    {
        QStringList taken;
        /// Uses after the first whose references are still to be taken.
        int laterUses = 0;
    };

    TofView &m_view;
    QString m_stationText;
    QStringList *m_tags;
    /// Where the objects' tags are registered; null when they are not.
    PictureObjectEvaluator *m_evaluator;
    /// By the expression's text, a part of `m_completedTexts`.
    QHash<QStringRef, CompletedExpression> m_completed;
    /// The distinct expression texts one after another: keys into the picture's text would
    /// send each look-up's comparison to wherever in megabytes of text the first use was.
    QString m_completedTexts;
    /// The expression last read without a store: only converted, it names no tags.
    Expression m_converted;
    std::unique_ptr<tofObject> m_header;
    int m_depth = 0;
    /// Groups opened beyond the deepest level, still to be closed.
    int m_overflowDepth = 0;
    /// Entry d holds the open group at depth d; entry 0 is unused.
    std::array<tofGroup *, maxGroupDepth + 1> m_groups{};
};
