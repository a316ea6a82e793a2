// Copyright (c) Vistrel developers
// The evaluation of picture objects against the live tag values.
#include "data/dbmemory.h"

#include "data/picturetables.h"
#include "core/plaintooltip.h"
#include "pictures/tof/tofgroup.h"

#include <algorithm>
#include <cmath>

namespace {

// An evaluated text read as a number; a text that is none, or not a number, reads as 0.
double numberOf(const QString &text)
{
    // Text that is no number already converts to 0, but "nan" converts successfully. It must not
    // get through: NaN differs from everything, itself included, so the change tests below would
    // always see a change.
    const double value = text.toDouble();
    return std::isnan(value) ? 0 : value;
}

// Components beyond 0..255 would give an invalid colour; the table's blink colour may hold
// them when only its blink flag counts.
QColor colorOf(const pictureTables::TableColor &color)
{
    constexpr int maxComponent = 255;
    // For example, red 300, green -1 and blue 20 become 255, 0 and 20.
    return QColor(std::clamp(color.red, 0, maxComponent), std::clamp(color.green, 0, maxComponent),
                  std::clamp(color.blue, 0, maxComponent));
}

// "#" means not equal. Equality is exact, without a tolerance, and an unknown comparison character
// never holds, which hides the object in evaluateObject.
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

void applyMovement(tofObject *object, const QString &result, bool error)
{
    if (error) {
        object->movePosition = 0;
        object->setUnknownColors();
        return;
    }
    const double position = numberOf(result);
    // The stored position is already limited to 0..1, so a result within that range that has not
    // changed skips the new transform. A result of 1.5 is stored as 1 and therefore worked out
    // again each time, with the same outcome.
    if (position == object->movePosition)
        return;
    object->movePosition = std::clamp(position, 0.0, 1.0);
    const float fraction = float(object->movePosition);
    // The offset is the travelled share of the whole path: from 10 to 110 at position 0.25 gives
    // (110 - 10) * 0.25 = 25.
    object->moveDx = tofObject::truncated((object->moveToX - object->moveFromX) * fraction);
    object->moveDy = tofObject::truncated((object->moveToY - object->moveFromY) * fraction);
    object->setTransform(object->moveTransform());
}

void applyColorTable(const DBMemory &store, tofObject *object, const QString &result, bool error)
{
    const float value = numberOf(result);
    // Compared in single precision and as numbers, so "1" followed by "1.0" keeps the old text.
    if (value != float(numberOf(object->colorValue)))
        object->colorValue = result;
    QByteArray table;
    // The table is consulted even when the value is unchanged, so a rewritten table takes effect
    // at the next evaluation. Without a table or a matching entry, the earlier colours and blink
    // state stay.
    if (store.readPictureTable(object->colorTable, table)) {
        if (const auto entry = pictureTables::findColor(table, value)) {
            object->blink = entry->blinkFlag > 0;
            // A set blink flag takes over the blink colour even when the entry has none set, which
            // is why colorOf has to limit the components.
            if (entry->blinkFlag != 0 || entry->blink.isSet())
                object->tableBlinkColor = colorOf(entry->blink);
            if (entry->fill.isSet())
                object->tableFillColor = colorOf(entry->fill);
            if (entry->line.isSet())
                object->tableLineColor = colorOf(entry->line);
        }
    }
    // Comes last, so that the unknown colours have the final word over those just taken from the
    // table.
    if (error)
        object->setUnknownColors();
}

void applyStringTable(const DBMemory &store, tofObject *object, const QString &result, bool error)
{
    const pictureTables::StringTableFormat format =
        pictureTables::stringTableFormat(object->stringTable);
    // With no recognised format the result is not shown; only an error still changes the text. A
    // missing table counts as an error, but a value without an entry in the table leaves the
    // earlier texts standing.
    if (format != pictureTables::StringTableFormat::None) {
        QByteArray table;
        if (!store.readPictureTable(object->stringTable, table)) {
            error = true;
        } else if (const auto entry = pictureTables::findString(table, format, numberOf(result))) {
            // The Dst format keeps its text with any surrounding spaces and leaves the second text
            // alone; the other formats trim both and note whether a second one remains.
            if (format == pictureTables::StringTableFormat::Dst) {
                object->valueText = entry->text;
            } else {
                object->valueText = entry->text.trimmed();
                object->secondText = entry->secondText.trimmed();
                object->hasSecondText = !object->secondText.isEmpty();
            }
        }
    }
    if (error) {
        object->setValueText(DBMemory::tr("Error"));
        object->setUnknownColors();
    }
}

} // namespace

// Brings one object up to date, part by part, and then the members if it is a group. An empty
// source normally skips its part, leaving the earlier state as it was.
void DBMemory::evaluateObject(tofObject *object)
{
    if (!object)
        return;
    bool error = false;
    // All expressions of this object report into the one error flag, which each part reads after
    // its own evaluation. Mode 0 runs the expression as a script, mode 1 only fills in the tag
    // values.
    const auto evaluate = [&](const QString &expression, int mode = 0) {
        return evaluateExpression(expression, mode, &error);
    };

    if (!object->enableSource.isEmpty()) {
        object->enableValue = evaluate(object->enableSource);
        if (error)
            object->setUnknownColors();
    }

    if (object->visibleEnabled > 0 && !object->visibleSource.isEmpty()) {
        object->visibleResult = evaluate(object->visibleSource);
        // An object whose condition cannot be worked out is shown in the unknown colours rather
        // than hidden, so the operator can see that something is missing.
        if (error) {
            object->visibleState = true;
            object->setUnknownColors();
            object->setVisible(true);
        } else {
            const bool visible =
                holds(object->visibleWhen, numberOf(object->visibleResult), object->visibleValue);
            // setVisible is called only on a change. With ">" and a threshold of 0, a result going
            // from "1" to "2" stays visible and causes no call.
            if (visible != object->visibleState) {
                object->visibleState = visible;
                object->setVisible(visible);
            }
        }
    }

    if (!object->fillStyle.isEmpty() && !object->fillSource.isEmpty()) {
        const double level = numberOf(evaluate(object->fillSource));
        if (error) {
            // On an error the object is drawn filled to its maximum, in the unknown colours.
            object->fillLevel = object->fillMaxValue;
            object->setUnknownColors();
        } else if (level != object->fillLevel) {
            // Not std::clamp: a minimum above the maximum is the file's, and the maximum wins.
            object->fillLevel =
                std::min(std::max(level, object->fillMinValue), object->fillMaxValue);
        }
    }

    if (!object->rotationSource.isEmpty()) {
        const float rotation = numberOf(evaluate(object->rotationSource));
        // The new value is held as a float, so the stored one is narrowed too before comparing;
        // otherwise a value such as 0.1 could differ from itself through rounding alone.
        if (rotation != float(object->rotation))
            object->rotation = rotation;
    }
    if (!object->strokeFillSource.isEmpty()) {
        const float strokeFill = numberOf(evaluate(object->strokeFillSource));
        if (strokeFill != float(object->strokeFill))
            object->strokeFill = strokeFill;
    }

    if (!object->moveSource.isEmpty()) {
        const QString position = evaluate(object->moveSource);
        applyMovement(object, position, error);
    }

    if (object->hasColorTable && !object->colorSource.isEmpty()) {
        const QString value = evaluate(object->colorSource);
        applyColorTable(*this, object, value, error);
    }

    // A string table takes precedence over plain text, and its source is evaluated even when
    // empty. The table gets the script's result, as it is looked up by number.
    if (object->hasStringTable) {
        const QString value = evaluate(object->stringSource);
        applyStringTable(*this, object, value, error);
    } else if (!object->stringSource.isEmpty()) {
        // The object's alfanumeric value serves as the mode: 1 shows the expression with its tag
        // values filled in, any other value shows the script's result.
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
        if (error || tooltip != object->toolTip())
            object->setToolTip(tooltip);
        if (error)
            object->setUnknownColors();
    }

    for (auto it = object->attributeSources.cbegin(); it != object->attributeSources.cend(); ++it) {
        // Both the attribute's name and its expression must be present. The error flag is not
        // looked at after this loop, so a failing attribute does not change the object's colours.
        if (!it.key().isEmpty() && !it.value().isEmpty())
            object->attributeValues.insert(it.key(), evaluate(it.value()));
    }

    const auto *group = dynamic_cast<const tofGroup *>(object);
    // The class alone is not enough: a tofGroup with another kind stops here and its members are
    // not evaluated by this call.
    if (!group || group->kind != tofObject::GroupKind)
        return;
    for (tofObject *member : group->members) {
        // Nested groups are reached through this recursion. Each member starts with an error flag
        // of its own, so an error in the group's expressions does not spread to its members.
        if (member)
            evaluateObject(member);
    }
}
