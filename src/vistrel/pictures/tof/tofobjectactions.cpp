// Copyright (c) Vistrel developers
// Presses on picture objects and the action texts they run.
#include "pictures/tof/tofgroup.h"
#include "pictures/tof/tofobject.h"

#include "host/pictureobjectowner.h"

#include <QGraphicsOpacityEffect>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QTimer>

namespace {
// Turns a press on a picture object into a short dimming flash and then into requests to the
// picture's owner. mousePressEvent checks position and clickability, flashes the object or its
// parent group, and hands the action texts to executePictureActions, which feeds the non-empty
// ones to an ActionRunner. The runner picks a handler by the leading keyword, cuts the remaining
// text into arguments and sends the request through call, the one place that reaches the owner.
// Requests from a press are queued, so they run after the event, in the order of the action list.
constexpr int flashMs = 100;
constexpr qreal flashOpacity = 0.5;

struct ActionKeyword
{
    const char *word;
    int removed; ///< the keyword and its separator
};
// The setpoint keywords differ only in how much they remove; the longest that matches wins.
constexpr ActionKeyword setvalKeywords[] = {
    {"SETVAL_NOEVENT", 15}, {"SETVAL_COND", 12}, {"SETVAL", 7}};
enum class ActionKind { Setpoint, AskValue, Close, Open, Replace, Execute, MenuCommand };
struct OtherKeyword
{
    ActionKeyword keyword;
    ActionKind kind;
};
constexpr OtherKeyword otherKeywords[] = {{{"ASKVAL", 7}, ActionKind::AskValue},
                                          {{"CLOSE", 6}, ActionKind::Close},
                                          {{"OPEN", 5}, ActionKind::Open},
                                          {{"REPLACE", 8}, ActionKind::Replace},
                                          {{"EXECUTE", 8}, ActionKind::Execute}};

// The word has to stand at the very start: an entry with a leading space matches no keyword and is
// run as a menu command.
bool startsWithWord(const QString &text, const char *word)
{
    return text.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

/// Sets a half-transparent effect on the item and takes it off again after the flash. The
/// effect is the timer's context: an item deleted meanwhile deletes its effect, and with it
/// the pending removal; a later press replaces (and so deletes) the effect.
void flash(QGraphicsItem *item, QGraphicsOpacityEffect *effect)
{
    effect->setOpacity(flashOpacity);
    item->setGraphicsEffect(effect);
    QTimer::singleShot(flashMs, effect, [item, effect] {
        if (item->graphicsEffect() == effect)
            item->setGraphicsEffect(nullptr);
    });
}

// Runs action texts against one owner. Nothing is kept from one text to the next, so a single
// runner serves a whole list.
class ActionRunner
{
public:
    ActionRunner(QObject *owner, bool direct)
        : m_owner(owner)
        , m_direct(direct)
    {}

    void run(const QString &entry)
    {
        // Table order matters here: SETVAL also matches "SETVAL_COND PUMP 1" and, with 7
        // characters removed, would leave "COND" as the tag.
        for (const ActionKeyword &keyword : setvalKeywords) {
            if (startsWithWord(entry, keyword.word)) {
                setpoint(entry.mid(keyword.removed));
                return;
            }
        }
        for (const OtherKeyword &other : otherKeywords) {
            if (startsWithWord(entry, other.keyword.word)) {
                dispatch(other.kind, entry.mid(other.keyword.removed));
                return;
            }
        }
        // A text without a known keyword goes to the owner whole.
        menuCommand(entry);
    }

private:
    void dispatch(ActionKind kind, const QString &rest)
    {
        switch (kind) {
        case ActionKind::AskValue:
            askValue(rest);
            break;
        case ActionKind::Close:
            eachName(rest, &PictureObjectOwner::closeTofWidget);
            break;
        case ActionKind::Open:
            eachName(rest, &PictureObjectOwner::openSubTofWidget);
            break;
        case ActionKind::Replace:
            replace(rest);
            break;
        // The 8 characters removed by run are put back as upper-case "EXECUTE ", however the
        // picture spelled the keyword.
        case ActionKind::Execute:
            // The main window's command interpreter holds the rules for programs and
            // addresses (allow-list, confirmation); a picture never starts anything itself.
            menuCommand(QStringLiteral("EXECUTE ") + rest);
            break;
        // run handles setpoints before it comes here and no entry of otherKeywords has either
        // kind; the cases are listed so that the switch covers the whole enum.
        case ActionKind::Setpoint:
        case ActionKind::MenuCommand:
            break;
        }
    }

    // Reads the text in three passes, and each takes out what it has read: the bracketed range,
    // the quoted text, then the words. PUMP 5 [0 10] "Sure?" gives min 0, max 10, ackText Sure?,
    // tagRef PUMP and value 5, with an empty condition.
    void setpoint(QString rest)
    {
        QString min;
        QString max;
        QString ackText;
        const int open = rest.indexOf(QLatin1Char('['));
        const int close = rest.indexOf(QLatin1Char(']'));
        // Brackets count only behind other text and in this order. Without a space between the
        // limits they are still removed, but min and max stay empty.
        if (open > 0 && close > open) {
            const QString range = rest.mid(open + 1, close - open - 1);
            rest.remove(open, close - open + 1);
            const int space = range.indexOf(QLatin1Char(' '));
            if (space > 0) {
                min = range.left(space);
                max = range.mid(space + 1);
            }
        }
        const int quote = rest.indexOf(QLatin1Char('"'));
        if (quote > 0) {
            const QString before = rest.left(quote);
            const QString after = rest.mid(quote + 1);
            const int closing = after.indexOf(QLatin1Char('"'));
            // A quote that is never closed, or closed at once, gives no ackText, and everything
            // from the opening quote on is dropped.
            if (closing > 0) {
                ackText = after.left(closing);
                rest = before + after.mid(closing + 1);
            } else {
                rest = before;
            }
        }
        rest = rest.trimmed();
        // A text of one word is a tagRef with an empty value.
        QString tagRef = rest;
        QString value;
        QString condition;
        const int space = rest.indexOf(QLatin1Char(' '));
        if (space >= 0) {
            tagRef = rest.left(space);
            const QString remainder = rest.mid(space + 1);
            // The condition is all that follows the second space, its own spaces included: "PUMP 5
            // A > 3" gives the condition "A > 3".
            const int second = remainder.indexOf(QLatin1Char(' '));
            value = second >= 0 ? remainder.left(second) : remainder;
            if (second >= 0)
                condition = remainder.mid(second + 1);
        }
        // The lambda captures copies because a queued request runs after these locals are gone.
        call([tagRef, value, condition, ackText, min, max](PictureObjectOwner &owner) {
            owner.sendSetpoint(tagRef, value, condition, ackText, min, max);
        });
    }

    void askValue(const QString &rest)
    {
        const int space = rest.indexOf(QLatin1Char(' '));
        // Without a space there is no formula, and the action is dropped.
        if (space < 0)
            return;
        const QString sendTo = rest.left(space);
        const QString formula = rest.mid(space + 1).trimmed();
        call([sendTo, formula](PictureObjectOwner &owner) {
            owner.askvalSetpoint(sendTo, formula);
        });
    }

    void menuCommand(const QString &action)
    {
        call([action](PictureObjectOwner &owner) { owner.processMenuItem(action); });
    }

    using PictureRequest = void (PictureObjectOwner::*)(const QString &);

    // Sends one request per name, in the order written. The text is taken by value because the
    // loop eats it from the front.
    void eachName(QString rest, PictureRequest request)
    {
        const auto callFor = [this, request](const QString &name) {
            call([request, name](PictureObjectOwner &owner) { (owner.*request)(name); });
        };
        int space = rest.indexOf(QLatin1Char(' '));
        while (space >= 0) {
            callFor(rest.left(space));
            rest.remove(0, space + 1);
            space = rest.indexOf(QLatin1Char(' '));
        }
        // What is left is the name behind the last space; a trailing space leaves nothing and
        // sends nothing.
        if (!rest.isEmpty())
            callFor(rest);
    }

    void replace(const QString &rest)
    {
        const int space = rest.indexOf(QLatin1Char(' '));
        if (space < 0)
            return;
        const QString oldName = rest.left(space);
        const QString newName = rest.mid(space).trimmed();
        // Both names are checked before the first request, so an incomplete text does not close
        // one picture without opening the other.
        if (oldName.isEmpty() || newName.isEmpty())
            return;
        call([oldName](PictureObjectOwner &owner) { owner.closeTofWidget(oldName); });
        call([newName](PictureObjectOwner &owner) { owner.openTofWidget(newName); });
    }

    /// Directly, or after the event in hand unless the owner is gone by then.
    template<typename Request>
    void call(Request request)
    {
        // A null owner, or one that is not a PictureObjectOwner, drops the request.
        auto *owner = qobject_cast<PictureObjectOwner *>(m_owner);
        if (!owner)
            return;
        if (m_direct) {
            request(*owner);
            return;
        }
        QMetaObject::invokeMethod(
            m_owner, [owner, request] { request(*owner); }, Qt::QueuedConnection);
    }

    // Target of the cast and context of the queued calls; not owned.
    QObject *m_owner;
    // True runs a request before call returns, false leaves it to the event loop.
    bool m_direct;
};
} // namespace

// An object with an enableSource answers the press itself, while a group without one passes it on
// to its members. Other objects ignore it.
void tofObject::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // A group forwards a press to all its members, so a member has to test the position itself.
    // Nested groups skip the test and leave it to their own members.
    if (parentGroup && event && kind != GroupKind && !boundingRect().contains(event->pos()))
        return;
    if (!enableSource.isEmpty()) {
        if (!isClickable())
            return;
        if (kind == GroupKind || parentGroup) {
            // A group dims as a whole: the outermost group the press came through, or itself.
            QGraphicsItem *target = parentGroup ? static_cast<QGraphicsItem *>(parentGroup) : this;
            flash(target, new QGraphicsOpacityEffect);
        } else {
            // The mask runs from corner to corner, clear at both ends and opaque halfway; flash
            // lays its own opacity over it.
            QLinearGradient mask(xl, yl, xr, yr);
            mask.setColorAt(0, Qt::transparent);
            mask.setColorAt(0.5, Qt::black);
            mask.setColorAt(1, Qt::transparent);
            auto *effect = new QGraphicsOpacityEffect;
            effect->setOpacityMask(mask);
            flash(this, effect);
        }
        executePictureActions(actions, false);
        return;
    }
    if (!event || kind != GroupKind)
        return;
    // kind is a plain field, so the cast decides whether there are members to reach.
    if (auto *group = dynamic_cast<tofGroup *>(this)) {
        // The loop walks its own copy of the list, so a change to the group's members during a
        // press does not disturb it.
        const QList<tofObject *> members = group->members;
        for (tofObject *member : members)
            member->mousePressEvent(event);
    }
}

void tofObject::executePictureActions(const QStringList &actionList, bool direct)
{
    if (actionList.isEmpty())
        return;
    ActionRunner runner(owner.data(), direct);
    for (const QString &entry : actionList) {
        if (!entry.isEmpty())
            runner.run(entry);
    }
}
