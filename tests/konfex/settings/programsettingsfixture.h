// Copyright (c) Vistrel developers
// Checks shared by the server program settings dialogs (alarm handler, communicator): what they
// send on OK and how they behave without a link, against a scripted server's program lists.
#pragma once
#include "settings/serverprogramsettings.h"

#include "settingslink.h"
#include "typedfieldwalk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace programsettings {

/// The dialog's child of that type and object name.
template<typename T>
T *child(const QDialog &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

/// Sets a control as the user would: a line edit's text, a combo box's item, a check box's
/// state ("1" or "0"). A check box named without a value is clicked, so that what follows its
/// clicks runs too.
inline void setControl(QDialog &dialog, const QString &name, const QString &value)
{
    QWidget *control = dialog.findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(value);
    else if (auto *box = qobject_cast<QComboBox *>(control))
        box->setCurrentIndex(box->findText(value));
    else if (auto *check = qobject_cast<QCheckBox *>(control); check && value.isEmpty())
        check->click();
    else if (check)
        check->setChecked(value == QLatin1String("1"));
}

/// At each compression level, opens the dialog on the link's lists, makes the edits
/// ("control=value", or a check box's name alone to click it) and clicks OK: the dialog closes
/// and exactly `update` goes to the program at that level, or nothing for an empty `update`.
template<typename Dialog>
void checkSentOnOk(SettingsLink &link, std::initializer_list<int> levels, const QStringList &edits,
                   const char *okButton, const QString &update, const QString &program)
{
    for (const int level : levels) {
        Dialog dialog(link.at(level), true);
        QTRY_VERIFY(dialog.listArrived());
        for (const QString &edit : edits) {
            setControl(dialog, edit.section(QLatin1Char('='), 0, 0),
                       edit.section(QLatin1Char('='), 1));
        }
        const int before = link.server.requests(192).size();
        QTest::mouseClick(child<QPushButton>(dialog, okButton), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QList<fake::ReceivedRequest> sent = link.requestsSoFar(192);
        QCOMPARE(sent.size(), before + (update.isEmpty() ? 0 : 1));
        if (update.isEmpty())
            continue;
        wire::FrameReader reader = sent.last().reader();
        reader.readInt16();
        QCOMPARE(reader.readInt16(), qint16(level));
        QCOMPARE(SettingsLink::update(sent.last()), qMakePair(update.toLatin1(), program));
    }
}

/// OK with the link closed: the dialog stays open, says that nothing was sent and keeps the
/// edits that make up `pending`.
inline void checkOkWithoutLink(SettingsLink &link, konfex::ServerProgramSettings &dialog,
                               const QString &pending)
{
    link.client->closeConnection();
    QTRY_VERIFY(!link.client->isConnected());
    dialog.okClicked();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    const QLabel *message = child<QLabel>(dialog, "lblMessage");
    QVERIFY(message->isVisibleTo(&dialog));
    QVERIFY2(message->text().contains(QLatin1String("nothing was sent")),
             qPrintable(message->text()));
    QCOMPARE(dialog.pendingChanges(), pending);
}

/// Every typed field of the dialog, walked through its control: each bad input is refused on
/// OK with the message naming the field and nothing is sent; then a good value in every field
/// goes out in one update that holds each of them.
template<typename Dialog>
void checkTypedFields(SettingsLink &link, const char *okButton)
{
    Dialog dialog(link.at(0), true);
    QTRY_VERIFY(dialog.listArrived());
    const QVector<fieldtable::Field> &fields = dialog.typedFields();
    QVERIFY(fields.size() > 0);
    auto *ok = child<QPushButton>(dialog, okButton);
    const auto attempt = [&dialog, ok] {
        QTest::mouseClick(ok, Qt::LeftButton);
        if (dialog.result() == QDialog::Accepted)
            return QString();
        return child<QLabel>(dialog, "lblMessage")->text();
    };
    typedfieldwalk::walk(fields, attempt, [&link] { return link.requestsSoFar(192).size(); });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(dialog.pendingChanges(), QString()); // every field is back as it came
    const QMap<QString, QString> good = typedfieldwalk::typeGoodValues(fields);
    QVERIFY(!good.isEmpty());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QTRY_COMPARE(link.requestsSoFar(192).size(), 1);
}

} // namespace programsettings
