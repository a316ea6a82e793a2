// Copyright (c) Vistrel developers
#include "analysis/design/analysefileremove.h"
#include "analysis/design/analyseload.h"
#include "analysis/design/analysesave.h"
#include "data/dbmemory.h"
#include "scriptedprompter.h"
#include "designtexts.h"
#include "testtext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

namespace {

// The tree as "path" per item, depth first.
QStringList treePaths(const QTreeWidget &tree)
{
    // Each entry is the value stored under Qt::UserRole in column 0, not the text on screen, so a
    // child item counts with its whole path, such as "A|B".
    QStringList paths;
    // The lambda calls itself through the captured variable, which needs a named std::function
    // type; a plain auto lambda could not refer to itself here.
    std::function<void(const QTreeWidgetItem *)> walk = [&](const QTreeWidgetItem *item) {
        paths << item->data(0, Qt::UserRole).toString();
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i));
    return paths;
}

QStringList comboTexts(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

} // namespace

// Drives the save, load and remove dialogs without running them modally: each test builds a dialog
// on the stack, finds its widgets by object name, changes or clicks them, and reads the outcome
// from the dialog or the prompter. The object names are therefore part of the contract: renaming a
// widget makes findChild return null and the test crash.
class tst_AnalysisDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void buildsTheGroupTree_data();
    void buildsTheGroupTree();
    void preselectsTheGroupAndName_data();
    void preselectsTheGroupAndName();
    void refusesNames_data();
    void refusesNames();
    void groupPathWritesLevelsAsBraces();
    void splitsFileNames_data();
    void splitsFileNames();
    void loadGroupsAnalysesAndReturnsTheFile();
    void loadWithoutFilesAsksForAnAnalysis();
    void removeShowsDisplayNamesAndReturnsCheckedFiles();

private:
    void setGroups(const QStringList &groups);
    std::unique_ptr<DBMemory> m_store;
};

void tst_AnalysisDialogs::initTestCase()
{
    // Sends QStandardPaths to separate test locations, so a run does not touch the user's own
    // settings and data.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_AnalysisDialogs::init()
{
    // Qt Test calls this before each test function and each data row, so stations from one row
    // cannot show up as groups in the next.
    m_store = std::make_unique<DBMemory>(false);
}

// Groups reach the dialogs only through stations, so this stores one station per entry, numbered
// from 1: {"A", "A|B"} gives station 1 in A and station 2 in A|B. Call it before building the
// dialog, since the tests read the tree right after construction.
void tst_AnalysisDialogs::setGroups(const QStringList &groups)
{
    int number = 1;
    for (const QString &group : groups) {
        StationEntry station;
        station.setNumber(QString::number(number));
        station.setName(QStringLiteral("Station %1").arg(number));
        station.setGroups(group);
        m_store->setStation(QString::number(number), station);
        ++number;
    }
}

void tst_AnalysisDialogs::buildsTheGroupTree_data()
{
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("parent first") << stringList({"A", "A|B", "A|C"}) << stringList({"A", "A|B", "A|C"});
    // No station is in A itself, yet A must appear as the parent, and once rather than once per
    // child.
    QTest::newRow("missing level made") << stringList({"A|B", "A|C"})
                                        << stringList({"A", "A|B", "A|C"});
    // Splitting "A||B|" at the bars gives A, empty, B, empty; only A and B may become levels.
    QTest::newRow("empty levels skipped") << stringList({"A||B|"}) << stringList({"A", "A|B"});
    // Two stations share the group, because setGroups gives each entry its own number even when
    // the text repeats.
    QTest::newRow("duplicates once") << stringList({"N", "N"}) << stringList({"N"});
}

void tst_AnalysisDialogs::buildsTheGroupTree()
{
    QFETCH(QStringList, groups);
    QFETCH(QStringList, paths);
    setGroups(groups);
    AnalyseSave dialog(QString(), m_store.get());
    QCOMPARE(treePaths(*dialog.findChild<QTreeWidget *>(s("treeWidget"))), paths);
}

void tst_AnalysisDialogs::preselectsTheGroupAndName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("name");
    // The part up to the backslash and the extension drop out, the underscore parts group from
    // name, and the group keeps {} between its levels.
    QTest::newRow("group path") << s("stored\\A{}B_Pumps.ana") << s("A{}B") << s("Pumps");
    // Without an underscore the whole text is the name, and the selection falls on A, the first
    // group in the tree.
    QTest::newRow("no group part") << s("Pumps") << s("A") << s("Pumps");
    // Z is not among the groups, so the result is Main, although no station is in Main either.
    QTest::newRow("unknown group") << s("stored\\Z_Pumps.ana") << s("Main") << s("Pumps");
}

void tst_AnalysisDialogs::preselectsTheGroupAndName()
{
    QFETCH(QString, file);
    QFETCH(QString, group);
    QFETCH(QString, name);
    setGroups({s("A"), s("A|B")});
    AnalyseSave dialog(file, m_store.get());
    QCOMPARE(dialog.groupPath(), group);
    QCOMPARE(dialog.analysisName(), name);
}

void tst_AnalysisDialogs::refusesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Several of these characters have a role in the stored file name: the underscore ends the
    // group, {} parts its levels, the dot starts the extension and the backslash ends the folder.
    const QString invalid = s("Enter a valid filename without _|;{}./\\");
    QTest::newRow("empty") << QString() << s("Enter a filename");
    QTest::newRow("underscore") << s("a_b") << invalid;
    QTest::newRow("bar") << s("a|b") << invalid;
    QTest::newRow("semicolon") << s("a;b") << invalid;
    QTest::newRow("braces") << s("a{}b") << invalid;
    QTest::newRow("dot cut the name") << s("x.y") << invalid;
    QTest::newRow("backslash") << s("x\\y") << invalid;
    QTest::newRow("slash") << s("x/y") << invalid;
    // Only the pair {} is refused; a single brace passes. An empty message stands for an accepted
    // name.
    QTest::newRow("lone brace") << s("a{b") << QString();
    // The name travels as Latin-1 in a file name on the server.
    QTest::newRow("outside Latin-1")
        << QString::fromUtf8("Gemaal \xc5\x81\xc3\xb3\x64\xc5\xba")
        << QString::fromUtf8("Name: the character \"\xc5\x81\" cannot be sent (only Latin-1 "
                             "characters can)");
    QTest::newRow("300 characters") << QString(300, QLatin1Char('x'))
                                    << s("Name: it may hold at most 100 characters");
    QTest::newRow("line break") << s("a\nb") << s("Name: it may not hold a line break");
}

void tst_AnalysisDialogs::refusesNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    setGroups({s("A")});
    // The prompter is not passed to the dialog, yet it collects what the click reports, so it must
    // exist before the click.
    ScriptedPrompter prompter;
    AnalyseSave dialog(QString(), m_store.get());
    dialog.findChild<QLineEdit *>(s("leAnalysis"))->setText(name);
    dialog.findChild<QPushButton *>(s("pbSave"))->click();
    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // A QDialog that was never closed also reports Rejected, so this holds when a refused name
    // leaves the dialog open.
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void tst_AnalysisDialogs::groupPathWritesLevelsAsBraces()
{
    setGroups({s("A|B")});
    ScriptedPrompter prompter;
    AnalyseSave dialog(s("stored\\A{}B_x.ana"), m_store.get());
    QCOMPARE(dialog.groupPath(), s("A{}B"));
    auto *tree = dialog.findChild<QTreeWidget *>(s("treeWidget"));
    // The name x was filled in from the file, so clearing the current item leaves the group as the
    // only thing missing.
    tree->setCurrentItem(nullptr);
    dialog.findChild<QPushButton *>(s("pbSave"))->click();
    QCOMPARE(prompter.messages(), QStringList{s("Select a group")});
}

void tst_AnalysisDialogs::splitsFileNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("name");
    QTest::newRow("no group") << s("stored\\Report.ana") << s("Main") << s("Report");
    // An underscore at the very start has no group before it, so it stays in the name.
    QTest::newRow("leading underscore") << s("stored\\_x.ana") << s("Main") << s("_x");
    // Here the levels come back joined with a bar, whereas AnalyseSave::groupPath() gives them
    // with {}.
    QTest::newRow("group levels") << s("stored\\North{}Polders_Pumps.ana") << s("North|Polders")
                                  << s("Pumps");
}

void tst_AnalysisDialogs::splitsFileNames()
{
    QFETCH(QString, file);
    QFETCH(QString, group);
    QFETCH(QString, name);
    QString gotGroup;
    QString gotName;
    AnalyseLoad::splitFileName(file, gotGroup, gotName);
    QCOMPARE(gotGroup, group);
    QCOMPARE(gotName, name);
}

void tst_AnalysisDialogs::loadGroupsAnalysesAndReturnsTheFile()
{
    // The files are given with Zuid first and with b before a, so the checks below can tell sorted
    // lists from lists in file order.
    AnalyseLoad dialog({s("stored\\Zuid_b.ana"), s("stored\\Noord_a.ana"), s("stored\\Zuid_a.ana")},
                       m_store.get());
    auto *groups = dialog.findChild<QComboBox *>(s("cbGroups"));
    auto *analyses = dialog.findChild<QComboBox *>(s("cbAnalyseObject"));
    QCOMPARE(comboTexts(*groups), stringList({"Noord", "Zuid"}));
    QCOMPARE(comboTexts(*analyses), stringList({"a"}));
    groups->setCurrentIndex(1);
    // Changing the group refills the second box. Groups are sorted, but analyses keep the order of
    // the files, so index 1 is a.
    QCOMPARE(comboTexts(*analyses), stringList({"b", "a"}));
    analyses->setCurrentIndex(1);
    // The result is the full string passed in, with folder and extension, not the short name on
    // screen.
    QCOMPARE(dialog.selectedFile(), s("stored\\Zuid_a.ana"));
}

void tst_AnalysisDialogs::loadWithoutFilesAsksForAnAnalysis()
{
    ScriptedPrompter prompter;
    AnalyseLoad dialog({}, m_store.get());
    QCOMPARE(dialog.findChild<QComboBox *>(s("cbGroups"))->count(), 0);
    dialog.findChild<QPushButton *>(s("pbLoad"))->click();
    QCOMPARE(prompter.messages(), QStringList{s("Select an analysis")});
    QCOMPARE(dialog.selectedFile(), QString());
}

void tst_AnalysisDialogs::removeShowsDisplayNamesAndReturnsCheckedFiles()
{
    // Alpha is passed last but listed first, so a row number is not an index into the files given;
    // the check on row 1 below must still lead back to the first file.
    AnalyseFileRemove dialog({s("stored\\North{}Polders_Pumps.ana"), s("stored\\Alpha.ana")});
    auto *list = dialog.findChild<QListWidget *>(s("listWidget"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), s("Alpha"));
    // Only {} is turned into a bar; the underscore between group and name stays visible.
    QCOMPARE(list->item(1)->text(), s("North|Polders_Pumps"));
    QCOMPARE(dialog.checkedFiles(), QStringList());
    list->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(dialog.checkedFiles(), QStringList{s("stored\\North{}Polders_Pumps.ana")});
}

QTEST_MAIN(tst_AnalysisDialogs)
#include "tst_analysisdialogs.moc"
