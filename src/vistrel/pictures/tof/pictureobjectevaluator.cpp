// Copyright (c) Vistrel developers
#include "pictures/tof/pictureobjectevaluator.h"

#include "core/plaintooltip.h"
#include "core/prefetch.h"
#include "data/dbmemory.h"
#include "data/picturetables.h"
#include "pictures/tof/objectpropertyreader.h"
#include "pictures/tof/tofgroup.h"

#include <QVarLengthArray>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The step between prefetched addresses; it must stay a power of two, because `prefetchTargets`
// rounds an address down with the mask `cacheLine - 1`.
constexpr quintptr cacheLine = 64;

// An evaluated text read as a number, as the picture reader reads one (plain decimals
// directly, the rest by Qt's conversion); a text that is none, or not a number, reads as 0.
double numberOf(const QString &text)
{
    const double value = ObjectPropertyReader::numberValue(QStringRef(&text));
    return std::isnan(value) ? 0 : value;
}

// Components beyond 0..255 would give an invalid colour; the table's blink colour may hold
// them when only its blink flag counts.
QColor colorOf(const pictureTables::TableColor &color)
{
    constexpr int maxComponent = 255;
    return QColor(std::clamp(color.red, 0, maxComponent), std::clamp(color.green, 0, maxComponent),
                  std::clamp(color.blue, 0, maxComponent));
}

// Decides visibility for `evaluateObject`: '>' with value 5 and threshold 3 holds. The comparisons
// are exact, without a tolerance, and a character that is none of the four never holds, so such an
// object is hidden once its expression evaluates without error.
bool holds(char comparison, double value, double threshold)
{
    switch (comparison) {
    case '>':
        return value > threshold;
    case '<':
        return value < threshold;
    case '#':
        return value != threshold;
    case '=':
        return value == threshold;
    default:
        return false;
    }
}

// Turns a result into a share of the way from the `moveFrom` point to the `moveTo` point. With
// `moveFromX` 10 and `moveToX` 110, a result of 0.25 gives a `moveDx` of 25.
void applyMovement(tofObject *object, const QString &result, bool error)
{
    if (error) {
        object->movePosition = 0;
        object->setUnknownColors();
        return;
    }
    const double position = numberOf(result);
    // The result is compared before it is clamped, so a repeated 1.5 differs from the stored 1.0
    // and merely computes the same offsets again.
    if (position == object->movePosition)
        return;
    object->movePosition = std::clamp(position, 0.0, 1.0);
    const float fraction = float(object->movePosition);
    object->moveDx = tofObject::truncated((object->moveToX - object->moveFromX) * fraction);
    object->moveDy = tofObject::truncated((object->moveToY - object->moveFromY) * fraction);
    object->setTransform(object->moveTransform());
}

// Looks the result up in the object's colour table and copies just the colours the matching entry
// sets. A colour the entry leaves unset, an unreadable table or a value without an entry keeps
// what the object had.
void applyColorTable(const DBMemory &store, tofObject *object, const QString &result, bool error)
{
    // Both sides are narrowed to float for the test, so a result that reads as the same number,
    // such as "0.10" after "0.1", leaves the stored text alone.
    const float value = numberOf(result);
    if (value != float(numberOf(object->colorValue)))
        object->colorValue = result;
    QByteArray table;
    if (store.readPictureTable(object->colorTable, table)) {
        if (const auto entry = pictureTables::findColor(table, value)) {
            // Only a positive flag makes the object blink; a negative one still stores the blink
            // colour below.
            object->blink = entry->blinkFlag > 0;
            if (entry->blinkFlag != 0 || entry->blink.isSet())
                object->tableBlinkColor = colorOf(entry->blink);
            if (entry->fill.isSet())
                object->tableFillColor = colorOf(entry->fill);
            if (entry->line.isSet())
                object->tableLineColor = colorOf(entry->line);
        }
    }
    // Comes after the lookup, so that colours found for a failed result do not have the last word.
    if (error)
        object->setUnknownColors();
}

// Replaces the object's text by the table entry for the result. A table that cannot be read counts
// as an error, while a value without an entry is none and keeps the previous text.
void applyStringTable(const DBMemory &store, tofObject *object, const QString &result, bool error)
{
    const pictureTables::StringTableFormat format =
        pictureTables::stringTableFormat(object->stringTable);
    // Without a known format no table is read and the text stays as it is, unless the evaluation
    // itself failed.
    if (format != pictureTables::StringTableFormat::None) {
        QByteArray table;
        if (!store.readPictureTable(object->stringTable, table)) {
            error = true;
        } else if (const auto entry = pictureTables::findString(table, format, numberOf(result))) {
            // This format has one text, taken with its white space; the others are trimmed and
            // carry a second text, which counts as present only if something is left after
            // trimming.
            if (format == pictureTables::StringTableFormat::Dst) {
                object->valueText = entry->text;
            } else {
                object->valueText = entry->text.trimmed();
                object->secondText = entry->secondText.trimmed();
                object->hasSecondText = !object->secondText.isEmpty();
            }
        }
    }
    // `error` may come from the caller or from the failed table read above; either way it
    // overrides a text just found.
    if (error) {
        object->setValueText(PictureObjectEvaluator::tr("Error"));
        object->setUnknownColors();
    }
}

// What the owners of an answer's objects are told to repaint: their whole area.
QRectF ownerArea(QObject *owner)
{
    if (const auto *widget = qobject_cast<QWidget *>(owner))
        return QRectF(widget->geometry());
    // An owner that is no widget, or is already gone, has no area to give.
    return {};
}

} // namespace

// The store's own child list is the only record of its evaluator, so no separate map has to be
// kept in step. A new one is owned by the store through the parent passed in the constructor.
PictureObjectEvaluator &PictureObjectEvaluator::of(DBMemory &store)
{
    if (auto *evaluator =
            store.findChild<PictureObjectEvaluator *>(QString(), Qt::FindDirectChildrenOnly))
        return *evaluator;
    return *new PictureObjectEvaluator(store);
}

PictureObjectEvaluator::PictureObjectEvaluator(DBMemory &store)
    : QObject(&store)
    , m_store(&store)
{
    // A second listener would displace the first, whose registrations would then go unanswered;
    // debug builds stop here.
    Q_ASSERT(!store.targetListener());
    store.setTargetListener(this);
}

PictureObjectEvaluator::~PictureObjectEvaluator()
{
    // As a child, the evaluator can be deleted while the store itself is being destroyed;
    // `storeDestroyed` has then cleared the pointer and the store must not be touched.
    if (!m_store)
        return;
    // Objects that outlive the evaluator must not tell it of their end; nothing evaluates
    // what stays registered.
    m_store->clearItemUpdateList();
    m_store->clearItemTagMap();
    // Taken off last, so that releases reported during the two clearing calls can still reach
    // `targetsReleased`.
    m_store->setTargetListener(nullptr);
}

// Goes up one level only. The inner group needs no registration of its own, because
// `evaluateObject` on the outer group descends into its members.
tofObject *PictureObjectEvaluator::registrationTarget(tofObject *object)
{
    if (object->kind == tofObject::GroupKind && object->parentGroup)
        return object->parentGroup;
    return object;
}

void PictureObjectEvaluator::registerObjectExpression(const QString &context,
                                                      const QString &expression, tofObject *object)
{
    if (!object || !m_store)
        return;
    tofObject *target = registrationTarget(object);
    // The watcher lets the object report its destruction to `pictureObjectDestroyed`;
    // `targetsReleased` is the counterpart that removes it.
    if (m_store->registerTargetExpression(context, expression, target))
        target->addWatcher(this);
}

void PictureObjectEvaluator::registerObjectTags(const QString &context, tofObject *object,
                                                const QStringList &tags)
{
    if (!object || !m_store)
        return;
    tofObject *target = registrationTarget(object);
    if (m_store->registerTargetTags(context, target, tags))
        target->addWatcher(this);
}

QVector<tofObject *> PictureObjectEvaluator::objectsForTag(const QString &tag) const
{
    QVector<tofObject *> objects;
    if (!m_store)
        return objects;
    const QVector<TagTarget *> targets = m_store->targetsForTag(tag);
    objects.reserve(targets.size());
    for (TagTarget *target : targets)
        objects.append(objectOf(target));
    return objects;
}

// Handles a single change: each object is evaluated and its repaint requested at once, unlike
// `tagAnswered`, which gathers the owners first.
void PictureObjectEvaluator::tagChanged(const Targets &targets)
{
    // A copy: evaluating may change the registrations.
    const QVarLengthArray<TagTarget *, 8> copy(targets.cbegin(), targets.cend());
    for (auto it = copy.crbegin(); it != copy.crend(); ++it) {
        tofObject *object = objectOf(*it);
        // Such an object is only marked; the mark stays until `evaluateObject` next runs on it.
        if (!object->repaintOnChange) {
            object->evaluationDue = true;
            continue;
        }
        evaluateObject(object);
        // The store is tested again because `storeDestroyed` may have cleared the pointer since
        // the last use.
        if (object->owner && m_store)
            m_store->updateNotifier().repaint(object->owner, object->boundingRect());
    }
}

// Evaluates the objects of one answered tag but puts off the repainting: owners pile up over the
// calls until `answerDone` repaints each once. Objects that do not repaint on change are evaluated
// too, yet add no owner.
void PictureObjectEvaluator::tagAnswered(const QVector<TagTarget *> &targets)
{
    for (auto it = targets.crbegin(); it != targets.crend(); ++it) {
        tofObject *object = objectOf(*it);
        if (object->kind == tofObject::MapPictureKind) {
            object->refresh();
            continue;
        }
        evaluateObject(object);
        QObject *owner = object->repaintOnChange ? object->owner.data() : nullptr;
        // The set makes the test for duplicates quick and its raw pointers are only compared; the
        // list keeps the order and, through QPointer, notices an owner that dies before
        // `answerDone`.
        if (owner && !m_seenOwners.contains(owner)) {
            m_seenOwners.insert(owner);
            m_owners.append(owner);
        }
    }
}

void PictureObjectEvaluator::answerDone()
{
    // Both containers are emptied before anything is repainted, and even when the store is gone,
    // so the next answer starts afresh.
    const QVector<QPointer<QObject>> owners = std::exchange(m_owners, {});
    m_seenOwners.clear();
    if (!m_store)
        return;
    for (const QPointer<QObject> &owner : owners)
        m_store->updateNotifier().repaint(owner, ownerArea(owner));
}

void PictureObjectEvaluator::targetsReleased(const QVector<TagTarget *> &targets)
{
    for (TagTarget *target : targets)
        objectOf(target)->removeWatcher(this);
}

// Evaluating an object reads and writes fields all over its record.
void PictureObjectEvaluator::prefetchTargets(const Targets &targets) const
{
    for (const TagTarget *target : targets) {
        // Only the object's leading fields, which a change reads; taking their addresses
        // reads nothing.
        const auto *object = static_cast<const tofObject *>(target);
        // Rounded down to the start of a line: an object at address 112 whose fields end at 200
        // has the lines at 64, 128 and 192 fetched.
        const auto first = reinterpret_cast<quintptr>(object) & ~quintptr(cacheLine - 1);
        const auto end = reinterpret_cast<quintptr>(&object->attributeSources + 1);
        for (quintptr line = first; line < end; line += cacheLine)
            prefetch(reinterpret_cast<const void *>(line));
    }
}

void PictureObjectEvaluator::storeDestroyed()
{
    m_store = nullptr;
}

void PictureObjectEvaluator::pictureObjectDestroyed(tofObject *object)
{
    if (m_store)
        m_store->removeTarget(object);
}

// Works through the object's expressions one kind after another, skipping most kinds whose source
// is empty, and writes a result mainly where it differs from what is stored. Group members follow
// by recursion.
void PictureObjectEvaluator::evaluateObject(tofObject *object)
{
    if (!object || !m_store)
        return;
    object->evaluationDue = false;
    bool error = false;
    // Pictures commonly drive colour, level and text from the same expression: it runs once.
    const QString *lastExpression = nullptr;
    int lastMode = 0;
    QString lastResult;
    bool lastError = false;
    // Remembers one result only, so equal expressions must follow each other to share it. The last
    // expression is kept as a pointer: pass fields of the object, never a temporary.
    const auto evaluate = [&](const QString &expression, int mode = 0) {
        if (!lastExpression || mode != lastMode || *lastExpression != expression) {
            lastResult = m_store->evaluateExpression(expression, mode, &lastError);
            lastExpression = &expression;
            lastMode = mode;
        }
        // Set on reuse as well, so `error` belongs to the latest call and must be read before the
        // next one.
        error = lastError;
        return lastResult;
    };

    if (!object->enableSource.isEmpty()) {
        object->enableValue = evaluate(object->enableSource);
        if (error)
            object->setUnknownColors();
    }

    if (object->visibleEnabled > 0 && !object->visibleSource.isEmpty()) {
        object->visibleResult = evaluate(object->visibleSource);
        // An object whose condition cannot be evaluated is shown in its unknown colours rather
        // than left hidden.
        if (error) {
            object->visibleState = true;
            object->setUnknownColors();
            object->setVisible(true);
        } else {
            const bool visible =
                holds(object->visibleWhen, numberOf(object->visibleResult), object->visibleValue);
            if (visible != object->visibleState) {
                object->visibleState = visible;
                object->setVisible(visible);
            }
        }
    }

    if (!object->fillStyle.isEmpty() && !object->fillSource.isEmpty()) {
        const double level = numberOf(evaluate(object->fillSource));
        if (error) {
            object->fillLevel = object->fillMaxValue;
            // With a minimum of 80, a maximum of 50 and a level of 60, the inner step gives 80 and
            // the outer one 50.
            object->setUnknownColors();
        } else if (level != object->fillLevel) {
            // Not std::clamp: a minimum above the maximum is the file's, and the maximum wins.
            object->fillLevel =
                std::min(std::max(level, object->fillMinValue), object->fillMaxValue);
        }
    }

    if (!object->rotationSource.isEmpty()) {
        const float rotation = numberOf(evaluate(object->rotationSource));
        if (rotation != float(object->rotation))
            object->rotation = rotation;
    }
    if (!object->strokeFillSource.isEmpty()) {
        const float strokeFill = numberOf(evaluate(object->strokeFillSource));
        if (strokeFill != float(object->strokeFill))
            object->strokeFill = strokeFill;
    }

    if (!object->moveSource.isEmpty()) {
        // Evaluated in its own statement: inside the call below, `error` could be read before
        // `evaluate` had set it, as C++ leaves the order of arguments open. The two table calls do
        // the same.
        const QString position = evaluate(object->moveSource);
        applyMovement(object, position, error);
    }

    if (object->hasColorTable && !object->colorSource.isEmpty()) {
        const QString value = evaluate(object->colorSource);
        applyColorTable(*m_store, object, value, error);
    }

    if (object->hasStringTable) {
        const QString value = evaluate(object->stringSource);
        applyStringTable(*m_store, object, value, error);
    } else if (!object->stringSource.isEmpty()) {
        // The mode is part of what `evaluate` compares, so a result from the colour expression is
        // reused here only if `alfanumeric` is 0.
        const QString text = evaluate(object->stringSource, object->alfanumeric);
        if (error) {
            object->setValueText(tr("Error"));
            object->setUnknownColors();
        } else if (text != object->valueText) {
            object->setValueText(text);
        }
    }

    if (!object->tooltipSource.isEmpty()) {
        // Every refresh is escaped like the first: tag values are texts, never markup.
        const QString tooltip = plainToolTip(evaluate(object->tooltipSource, 1));
        // Compared after escaping, since the object holds the escaped text.
        if (error || tooltip != object->toolTip())
            object->setToolTip(tooltip);
        if (error)
            object->setUnknownColors();
    }

    // Results are stored under the key of their source; `tofAmpere::paint` finds its status and
    // flow there.
    for (auto it = object->attributeSources.cbegin(); it != object->attributeSources.cend(); ++it) {
        if (!it.key().isEmpty() && !it.value().isEmpty())
            object->attributeValues.insert(it.key(), evaluate(it.value()));
    }

    // The kind first: nearly every object is no group, and the cast costs far more.
    if (object->kind != tofObject::GroupKind)
        return;
    const auto *group = dynamic_cast<const tofGroup *>(object);
    if (!group)
        return;
    // Each member starts with an empty memory of results, and nested groups are reached the same
    // way.
    for (tofObject *member : group->members) {
        if (member)
            evaluateObject(member);
    }
}
