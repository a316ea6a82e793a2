// Copyright (c) Vistrel developers
// The rows of a "type, then Return" table of dialogs: an operator opens a dialog, types where it
// opens, presses Return, and the dialog takes what was typed without a question. Each program
// keeps its own table (one test cannot link both); the steps and checks are these.
#pragma once

#include "keytyping.h"
#include "scriptedprompter.h"

#include <QDialog>
#include <QTest>

#include <functional>
#include <memory>

namespace dialogreturn {

/// A dialog made for one row, with whatever it needs kept alive as long as it is.
class Scene
{
public:
    virtual ~Scene() = default;
    virtual QDialog &dialog() = 0;
    /// What the confirmed dialog gave of what was typed, as a text to compare.
    virtual QString typed() = 0;
};

/// A dialog that needs nothing else: it is read back by a function of the dialog.
template<typename Dialog>
class DialogScene : public Scene
{
public:
    DialogScene(std::unique_ptr<Dialog> dialog, std::function<QString(Dialog &)> read)
        : m_dialog(std::move(dialog))
        , m_read(std::move(read))
    {}
    QDialog &dialog() override { return *m_dialog; }
    QString typed() override { return m_read(*m_dialog); }

private:
    std::unique_ptr<Dialog> m_dialog;
    std::function<QString(Dialog &)> m_read;
};

/// One row: how its dialog is made; optionally the field the dialog must open in, and the
/// field the operator goes back to (by Shift+Tab) before Return, after typing.
struct Case
{
    std::function<std::unique_ptr<Scene>()> make;
    QString opensIn{};
    QString returnIn{};
    /// Whether Return closes the dialog as accepted; a dialog whose Return applies and stays
    /// open shows what it applied in what it gave.
    bool accepts = true;
};

/// A row whose dialog needs nothing else.
template<typename Dialog>
Case of(std::function<std::unique_ptr<Dialog>()> make, std::function<QString(Dialog &)> read,
        const QString &opensIn = {})
{
    return Case{[make, read]() -> std::unique_ptr<Scene> {
                    return std::make_unique<DialogScene<Dialog>>(make(), read);
                },
                opensIn};
}

/// Makes the row's dialog, types `keys` where it opens (to the focused widget, key by key),
/// presses Return and reads back what was typed. Returns what went wrong, empty when all
/// holds: no question asked and no further dialog opened, the dialog accepted (where it closes
/// on Return), and what it
/// gave equal to `expected`.
inline QStringList typeAndReturn(const Case &row, const ScriptedPrompter &prompter,
                                 const QString &keys, const QString &expected)
{
    const std::unique_ptr<Scene> scene = row.make();
    QDialog &dialog = scene->dialog();
    if (!keytyping::open(dialog))
        return {QStringLiteral("the dialog did not open active")};
    QStringList faults;
    if (!row.opensIn.isEmpty() && keytyping::focusedName() != row.opensIn)
        faults << QStringLiteral("opens in \"%1\"").arg(keytyping::focusedName());
    if (!keytyping::type(keys))
        return faults << QStringLiteral("the keys were not all taken");
    if (!row.returnIn.isEmpty() && !keytyping::tabTo(row.returnIn, true))
        return faults << QStringLiteral("Shift+Tab never reaches \"%1\"").arg(row.returnIn);
    if (!keytyping::press(Qt::Key_Return))
        return faults << QStringLiteral("Return was not taken");
    for (const ScriptedPrompter::Question &question : prompter.questions())
        faults << QStringLiteral("asked (%1): %2").arg(question.kind, question.text);
    if (row.accepts && dialog.result() != QDialog::Accepted)
        faults << QStringLiteral("not accepted");
    const QString typed = scene->typed();
    if (typed != expected)
        faults << QStringLiteral("gave \"%1\", not \"%2\"").arg(typed, expected);
    return faults;
}

} // namespace dialogreturn

Q_DECLARE_METATYPE(dialogreturn::Case)
