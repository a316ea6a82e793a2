// Copyright (c) Vistrel developers
// Files the programs save at a path the user chose or the settings name: a symbolic link at the
// target is refused and what it points to stays as it was.
#include "users/useradminright.h"
#include "users/usereditor.h"
#include "users/usertablelayout.h"
#include "users/usertablemodel.h"

#include "core/inifile.h"
#include "data/dbmemory.h"
#include "records/commandfile.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Site { SettingsFile, UserListFile, CommandFile };

/// Saves through the site at `path`; the message the user or the caller gets, empty when saved.
QString saveThrough(Site site, const QString &path)
{
    switch (site) {
    case Site::SettingsFile: {
        IniFile ini(path);
        ini.setValue(s("TCPIPPort"), 4321);
        QString problem;
        return ini.save(&problem) ? QString() : problem;
    }
    case Site::UserListFile: {
        konfex::DBMemory store;
        store.user().setUserLevel(1);
        store.user().setPrivilege(konfex::useradminright::privilege, 3);
        konfex::UserEditor editor(nullptr, &store);
        editor.model()->setData(editor.model()->index(0, konfex::UserTableLayout::NameColumn),
                                s("anna"));
        ScriptedPrompter prompter;
        prompter.answerPath(path);
        editor.Bewaren();
        const QString shown = prompter.messages().value(0);
        return shown.startsWith(s("File saved")) ? QString() : shown;
    }
    case Site::CommandFile: {
        const QFileInfo target(path);
        QString problem;
        return records::writeCommandFile(target.path(), target.fileName(), 7, s("RTU-3"),
                                         s("RESET"), QString(), &problem)
                   ? QString()
                   : problem;
    }
    }
    return s("no such site");
}

} // namespace

Q_DECLARE_METATYPE(Site)

class tst_SavedFiles : public QObject
{
    Q_OBJECT
private slots:
    void refusesALinkAtTheTarget_data();
    void refusesALinkAtTheTarget();
};

void tst_SavedFiles::refusesALinkAtTheTarget_data()
{
    QTest::addColumn<Site>("site");
    QTest::addColumn<QString>("name");
    QTest::newRow("settings file of either program") << Site::SettingsFile << s("konfex.ini");
    QTest::newRow("user list file") << Site::UserListFile << s("users.csv");
    QTest::newRow("command file") << Site::CommandFile << s("command.xml");
}

void tst_SavedFiles::refusesALinkAtTheTarget()
{
    QFETCH(Site, site);
    QFETCH(QString, name);
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(s("outside.txt"));
    {
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    const QString link = folder.filePath(name);
    QVERIFY(QFile::link(outside, link));

    const QString refusal = saveThrough(site, link);
    QVERIFY2(refusal.contains(s("symbolic link")), qPrintable(refusal));
    QVERIFY(QFileInfo(link).isSymLink());
    QFile file(outside);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));

    // A plain file at another name is written as ever.
    const QString plain = folder.filePath(s("plain-") + name);
    QCOMPARE(saveThrough(site, plain), QString());
    QVERIFY(QFileInfo(plain).size() > 0);
}

QTEST_MAIN(tst_SavedFiles)
#include "tst_savedfiles.moc"
