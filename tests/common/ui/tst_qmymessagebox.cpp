// Copyright (c) Vistrel developers
#include "ui/qmymessagebox.h"
#include "scriptedprompter.h"
#include "shownlabels.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QTest>

namespace {
using Show = QMessageBox::StandardButton (*)(QWidget *, const QString &, const QString &,
                                             QMessageBox::StandardButtons,
                                             QMessageBox::StandardButton);

// Translates the message box's captions into Dutch, and nothing else.
class CaptionTranslator : public QTranslator
{
public:
    // A QTranslator with no file loaded calls itself empty; this one answers from its own table.
    bool isEmpty() const override { return false; }
    // A null result tells Qt that there is no translation, and it falls back to the source text.
    // That happens for any other context and, through value(), for captions not in the table.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QLatin1String(context) != QLatin1String("QMyMessageBox"))
            return {};
        const QHash<QString, QString> dutch = {
            {QStringLiteral("Yes"), QStringLiteral("Ja")},
            {QStringLiteral("No"), QStringLiteral("Nee")},
            {QStringLiteral("Yes to All"), QStringLiteral("Ja, alles")},
        };
        return dutch.value(QLatin1String(sourceText));
    }
};

// Copies of what the box showed, since the box itself is gone by the time the test compares.
struct Shown
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMap<QMessageBox::StandardButton, QString> captions;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Records what the box shows and presses `answer`.
ScriptedPrompter::DialogAnswer recordAndAnswer(Shown *shown, QMessageBox::StandardButton answer)
{
    // The answer runs while the box is open, so `shown` must still exist then. The cast holds only
    // for message boxes; another kind of dialog must not be given this answer.
    return [shown, answer](QDialog &dialog) {
        auto &box = static_cast<QMessageBox &>(dialog);
        shown->icon = box.icon();
        shown->title = box.windowTitle();
        shown->text = box.text();
        for (QAbstractButton *button : box.buttons())
            shown->captions.insert(box.standardButton(button), button->text());
        // With no default button set, defaultButton() is null and standardButton() turns that into
        // NoButton.
        shown->defaultButton = box.standardButton(box.defaultButton());
        return int(answer);
    };
}
} // namespace

// Lets QTest store the function pointer in a data column. The macro has to stand outside any
// namespace, also the unnamed one above.
Q_DECLARE_METATYPE(Show)

class tst_QMyMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void showsTheBoxOfEachKind_data();
    void showsTheBoxOfEachKind();
    void translatesOwnCaptionsOnly();
    void showsMarkupAsPlainText_data();
    void showsMarkupAsPlainText();
};

void tst_QMyMessageBox::showsTheBoxOfEachKind_data()
{
    QTest::addColumn<Show>("show");
    QTest::addColumn<QMessageBox::Icon>("icon");
    // The cast gives the function exactly the type of the column, which QFETCH asks for again.
    QTest::newRow("information") << Show(&QMyMessageBox::information) << QMessageBox::Information;
    QTest::newRow("question") << Show(&QMyMessageBox::question) << QMessageBox::Question;
    QTest::newRow("warning") << Show(&QMyMessageBox::warning) << QMessageBox::Warning;
    QTest::newRow("critical") << Show(&QMyMessageBox::critical) << QMessageBox::Critical;
}

void tst_QMyMessageBox::showsTheBoxOfEachKind()
{
    QFETCH(Show, show);
    QFETCH(QMessageBox::Icon, icon);
    ScriptedPrompter prompter;
    Shown shown;
    prompter.answerDialog(recordAndAnswer(&shown, QMessageBox::Cancel));

    // A call through the pointer has no default arguments, so all five are spelled out.
    const auto pressed = show(nullptr, QStringLiteral("Vistrel"), QStringLiteral("Pump 3 stopped"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);

    // The value from the scripted answer must come back unchanged as the pressed button.
    QCOMPARE(pressed, QMessageBox::Cancel);
    QCOMPARE(shown.icon, icon);
    QCOMPARE(shown.title, QStringLiteral("Vistrel"));
    QCOMPARE(shown.text, QStringLiteral("Pump 3 stopped"));
    QCOMPARE(shown.defaultButton, QMessageBox::Cancel);
    // Our own source captions, not the toolkit's "OK".
    QCOMPARE(shown.captions.value(QMessageBox::Ok), QStringLiteral("Ok"));
    QCOMPARE(shown.captions.value(QMessageBox::Cancel), QStringLiteral("Cancel"));
}

void tst_QMyMessageBox::translatesOwnCaptionsOnly()
{
    CaptionTranslator dutch;
    // Installed before the box is made, because its captions are looked up then.
    QCoreApplication::installTranslator(&dutch);
    ScriptedPrompter prompter;
    Shown shown;
    prompter.answerDialog(recordAndAnswer(&shown, QMessageBox::No));

    // Save has no entry in the Dutch table, and no default button is passed.
    const auto pressed = QMyMessageBox::question(
        nullptr, QStringLiteral("Vistrel"), QStringLiteral("Continue?"),
        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Save);
    // Removed before the comparisons, because a failing one returns from the function at once.
    QCoreApplication::removeTranslator(&dutch);

    QCOMPARE(pressed, QMessageBox::No);
    QCOMPARE(shown.captions.value(QMessageBox::Yes), QStringLiteral("Ja"));
    QCOMPARE(shown.captions.value(QMessageBox::YesToAll), QStringLiteral("Ja, alles"));
    QCOMPARE(shown.captions.value(QMessageBox::No), QStringLiteral("Nee"));
    // The toolkit's caption for Save can differ by platform and language, so a plain QMessageBox
    // supplies the expected text instead of a literal.
    QMessageBox plain;
    QCOMPARE(shown.captions.value(QMessageBox::Save), plain.addButton(QMessageBox::Save)->text());
    QCOMPARE(shown.defaultButton, QMessageBox::NoButton);
}

void tst_QMyMessageBox::showsMarkupAsPlainText_data()
{
    QTest::addColumn<int>("kind"); // 0 text, 1 details, 2 details over a parent with an icon
    QTest::newRow("text") << 0;
    QTest::newRow("text and details") << 1;
    QTest::newRow("text and details over a parent") << 2;
}

void tst_QMyMessageBox::showsMarkupAsPlainText()
{
    QFETCH(int, kind);
    const bool withDetails = kind > 0;
    // As an alarm or answer text could carry it: an image that reads without end and a link
    // of a scheme the desktop would open.
    const QString markup =
        QStringLiteral("<img src=\"/dev/zero\"><a href=\"smb://host/share\">Level high</a>");
    ScriptedPrompter prompter;
    QList<ShownLabel> labels;
    QWidget parent;
    const QWidget *shownOver = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Kept in a named variable because the answer below captures it by reference; it has to live
    // until the box has been shown.
    const ScriptedPrompter::DialogAnswer keep = keepShownLabels(&labels, QMessageBox::Ok);
    prompter.answerDialog([&keep, &shownOver, &icon](QDialog &dialog) {
        // Parent and icon can only be read while the box is open, so they are noted before the
        // labels are collected.
        shownOver = dialog.parentWidget();
        icon = static_cast<QMessageBox &>(dialog).icon();
        return keep(dialog);
    });
    // Three ways in: details over a given parent with an icon, details without a parent, and a
    // plain warning without details.
    if (kind == 2)
        QMyMessageBox::withDetails(&parent, QMessageBox::Critical, QStringLiteral("Vistrel"),
                                   markup, markup, QMessageBox::Ok);
    else if (withDetails)
        QMyMessageBox::withDetails(QStringLiteral("Vistrel"), markup, markup, QMessageBox::Ok);
    else
        QMyMessageBox::warning(nullptr, QStringLiteral("Vistrel"), markup);

    // Checked first, since the loop below would pass on an empty list. Details add a second label
    // to that of the text.
    QCOMPARE(labels.size(), withDetails ? 2 : 1);
    if (kind == 2) {
        QCOMPARE(shownOver, &parent);
        QCOMPARE(icon, QMessageBox::Critical);
    }
    // The text must arrive unaltered, tags included, and in plain format. A label left to detect
    // its format would take this markup as rich text and load the image.
    for (const auto &label : qAsConst(labels)) {
        QCOMPARE(label.first, markup);
        QCOMPARE(label.second, Qt::PlainText);
    }
}

QTEST_MAIN(tst_QMyMessageBox)
#include "tst_qmymessagebox.moc"
