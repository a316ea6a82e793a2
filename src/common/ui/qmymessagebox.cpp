// Copyright (c) Vistrel developers
#include "ui/qmymessagebox.h"

#include "ui/prompter.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

namespace {
// Builds the program's modal message boxes, with their texts shown as plain text and their
// standard buttons captioned from the program's own translations. The four icon variants pass
// through run, while withDetails assembles a box of its own with a second text below the first.
// Both paths hand the finished box to the installed Prompter and turn its int result back into a
// StandardButton. Buttons must be in the box before they can be captioned or made the default, so
// setStandardButtons comes ahead of both steps.
struct ButtonCaption
{
    QMessageBox::StandardButton button;
    // Holds the untranslated source text: QT_TRANSLATE_NOOP only marks it for extraction, and
    // translateButtons looks the translation up when a box is built.
    const char *caption;
};

// In the order the captions are set; the context stays "QMyMessageBox" for the translators.
constexpr ButtonCaption buttonCaptions[] = {
    {QMessageBox::Ok, QT_TRANSLATE_NOOP("QMyMessageBox", "Ok")},
    {QMessageBox::Cancel, QT_TRANSLATE_NOOP("QMyMessageBox", "Cancel")},
    {QMessageBox::Apply, QT_TRANSLATE_NOOP("QMyMessageBox", "Apply")},
    {QMessageBox::Yes, QT_TRANSLATE_NOOP("QMyMessageBox", "Yes")},
    {QMessageBox::YesToAll, QT_TRANSLATE_NOOP("QMyMessageBox", "Yes to All")},
    {QMessageBox::No, QT_TRANSLATE_NOOP("QMyMessageBox", "No")},
    {QMessageBox::NoToAll, QT_TRANSLATE_NOOP("QMyMessageBox", "No to All")},
    {QMessageBox::Abort, QT_TRANSLATE_NOOP("QMyMessageBox", "Abort")},
    {QMessageBox::Retry, QT_TRANSLATE_NOOP("QMyMessageBox", "Retry")},
};

/// Texts of the boxes come from the server, pictures and documents as well: shown as rich text
/// they would load images and files and offer links of any scheme.
void showPlainText(QMessageBox &box)
{
    // Qt would otherwise guess the format from the text itself; as plain text, "<b>x</b>" appears
    // with its tags.
    box.setTextFormat(Qt::PlainText);
    // The informative text has a label of its own, which does not follow the box's format.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
        // Qt creates this label only once the box has a non-empty informative text, so a caller
        // that sets one must do so before calling this function. Without one the search finds
        // nothing and the box's own format is enough.
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
    }
}
} // namespace

QMessageBox::StandardButton QMyMessageBox::information(QWidget *parent, const QString &title,
                                                       const QString &text, StandardButtons buttons,
                                                       StandardButton defaultButton)
{
    return run(Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton QMyMessageBox::question(QWidget *parent, const QString &title,
                                                    const QString &text, StandardButtons buttons,
                                                    StandardButton defaultButton)
{
    return run(Question, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton QMyMessageBox::warning(QWidget *parent, const QString &title,
                                                   const QString &text, StandardButtons buttons,
                                                   StandardButton defaultButton)
{
    return run(Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton QMyMessageBox::critical(QWidget *parent, const QString &title,
                                                    const QString &text, StandardButtons buttons,
                                                    StandardButton defaultButton)
{
    return run(Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton QMyMessageBox::withDetails(const QString &title, const QString &text,
                                                       const QString &details,
                                                       StandardButtons buttons,
                                                       StandardButton defaultButton)
{
    return withDetails(nullptr, NoIcon, title, text, details, buttons, defaultButton);
}

QMessageBox::StandardButton QMyMessageBox::withDetails(QWidget *parent, Icon icon,
                                                       const QString &title, const QString &text,
                                                       const QString &details,
                                                       StandardButtons buttons,
                                                       StandardButton defaultButton)
{
    QMyMessageBox box;
    // The window flags are passed along because setParent without them would drop the dialog's
    // window type and embed the box in its parent as an ordinary child widget.
    if (parent)
        box.setParent(parent, box.windowFlags());
    box.setIcon(icon);
    box.setWindowTitle(title);
    box.setText(text);
    // This has to precede showPlainText, which can switch the details label to plain text only
    // when the label exists. Empty details create no label.
    box.setInformativeText(details);
    showPlainText(box);
    box.setStandardButtons(buttons);
    // The default is looked up among the buttons the box already holds, hence after
    // setStandardButtons.
    box.setDefaultButton(defaultButton);
    translateButtons(box, buttons);
    return StandardButton(Prompter::instance().exec(box));
}

void QMyMessageBox::translateButtons(QMessageBox &box, StandardButtons buttons)
{
    for (const ButtonCaption &entry : buttonCaptions) {
        // With Yes | No, two table entries pass this test and the others are skipped.
        if (!buttons.testFlag(entry.button))
            continue;
        // The flags come separately from the box, so a flag may name a button the box does not
        // hold; button() then returns null and the entry is passed over.
        if (QAbstractButton *button = box.button(entry.button))
            button->setText(QCoreApplication::translate("QMyMessageBox", entry.caption));
    }
}

QMessageBox::StandardButton QMyMessageBox::run(Icon icon, QWidget *parent, const QString &title,
                                               const QString &text, StandardButtons buttons,
                                               StandardButton defaultButton)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    // Set before the text, so the label does not interpret the text as markup even briefly. No
    // informative text is used here, so the box's format covers everything shown.
    showPlainText(box);
    box.setText(text);
    box.setIcon(icon);
    box.setStandardButtons(buttons);
    translateButtons(box, buttons);
    box.setDefaultButton(defaultButton);
    return StandardButton(Prompter::instance().exec(box));
}
