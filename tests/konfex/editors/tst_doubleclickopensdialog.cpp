// Copyright (c) Vistrel developers
// A double-click on a row of any of the configuration program's editors opens the row's dialog
// and nothing else: no cell editor behind it, and the keys then edit the row the dialog left.
#include "editorbench.h"

#include "editors/stationcolumns.h"
#include "editors/tagcolumns.h"
#include "lists/tageditor.h"
#include "lists/tagtablemodel.h"

#include "doubleclickdialog.h"
#include "keytyping.h"
#include "relaybench.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QTableView>
#include <QTest>

#include <memory>

namespace {
namespace doubleclickcases {

/// One editor with its table, its prompter and the column that is double-clicked.
class Subject
{
public:
    virtual ~Subject() = default;
    virtual QWidget *editor() = 0;
    virtual QAbstractItemView *view() = 0;
    virtual ScriptedPrompter &prompter() = 0;
    /// The text of the double-clicked column in that row.
    virtual QString text(int row) const = 0;
    virtual int column() const = 0;
    QModelIndex cell(int row) { return view()->model()->index(row, column()); }
};

template<typename Bench>
class BenchSubject : public Subject
{
public:
    explicit BenchSubject(int column)
        : m_column(column)
    {}
    QWidget *editor() override { return m_bench.editor; }
    QAbstractItemView *view() override { return m_bench.table; }
    ScriptedPrompter &prompter() override { return m_bench.prompter; }
    QString text(int row) const override { return m_bench.cell(row, m_column); }
    int column() const override { return m_column; }

private:
    Bench m_bench;
    int m_column;
};

/// The tag list editor of the server's lists, for a user who may write tags.
class TagListSubject : public Subject
{
public:
    TagListSubject()
    {
        constexpr int tagPrivilege = 34;
        constexpr int readAndWrite = 3;
        m_link.grant(tagPrivilege, readAndWrite);
        m_editor = std::make_unique<TagEditor>(QList<TagRecord>{tag(1), tag(2)}, 7, s("Gemaal"),
                                               &m_link.relay, nullptr);
    }
    QWidget *editor() override { return m_editor.get(); }
    QAbstractItemView *view() override
    {
        return m_editor->findChild<QTableView *>(s("tableWidget"));
    }
    ScriptedPrompter &prompter() override { return m_prompter; }
    QString text(int row) const override
    {
        return m_editor->model()->index(row, descriptionColumn).data().toString();
    }
    int column() const override { return descriptionColumn; }

private:
    /// The DESCRIPTION column of the tag list.
    static constexpr int descriptionColumn = 13;

    static TagRecord tag(int number)
    {
        TagRecord record;
        record.setRecordNr(QString::number(number));
        record.setRtuName(s("Gemaal"));
        record.setItem(QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')));
        record.setSubItem(s("LEVEL"));
        record.setDescription(s("Tag %1").arg(number));
        return record;
    }

    RelayBench m_link;
    ScriptedPrompter m_prompter;
    std::unique_ptr<TagEditor> m_editor;
};

enum class Editor { Stations, ConfigurationTags, TagList };

std::unique_ptr<Subject> make(Editor which)
{
    switch (which) {
    case Editor::Stations:
        return std::make_unique<BenchSubject<StationEditorBench>>(konfex::StationColumns::RtuName);
    case Editor::ConfigurationTags:
        return std::make_unique<BenchSubject<TagEditorBench>>(konfex::TagColumns::Description);
    case Editor::TagList:
        break;
    }
    return std::make_unique<TagListSubject>();
}

} // namespace doubleclickcases
} // namespace

Q_DECLARE_METATYPE(doubleclickcases::Editor)

class tst_DoubleClickOpensDialog : public QObject
{
    Q_OBJECT
private slots:
    void aDoubleClickOpensTheDialogOnly_data();
    void aDoubleClickOpensTheDialogOnly();
};

void tst_DoubleClickOpensDialog::aDoubleClickOpensTheDialogOnly_data()
{
    using doubleclickcases::Editor;
    using doubleclickdialog::Answer;
    QTest::addColumn<Editor>("editor");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("editKey");      // the editor starts typing on F2 only
    QTest::addColumn<QString>("untouched"); // the clicked row's text once the dialog moved on

    QTest::newRow("stations, closed on its row")
        << Editor::Stations << Answer::Ok << false << QString();
    QTest::newRow("stations, stepped to the next row")
        << Editor::Stations << Answer::StepDownThenOk << false << s("Gemaal 3");
    QTest::newRow("configuration tags, stepped to the next row")
        << Editor::ConfigurationTags << Answer::StepDownThenOk << false << s("Level");
    QTest::newRow("tag list, stepped to the next row")
        << Editor::TagList << Answer::StepDownThenOk << true << s("Tag 1");
}

void tst_DoubleClickOpensDialog::aDoubleClickOpensTheDialogOnly()
{
    QFETCH(doubleclickcases::Editor, editor);
    QFETCH(doubleclickdialog::Answer, answer);
    QFETCH(bool, editKey);
    QFETCH(QString, untouched);
    const std::unique_ptr<doubleclickcases::Subject> subject = doubleclickcases::make(editor);
    QVERIFY(keytyping::showActive(subject->editor()));

    const QStringList faults =
        doubleclickdialog::openOnly(subject->prompter(), subject->view(), subject->cell(0), answer);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));

    // The keys edit the row the dialog left, which the table shows selected.
    const bool stepped = answer == doubleclickdialog::Answer::StepDownThenOk;
    const int shown = stepped ? 1 : 0;
    QCOMPARE(subject->view()->currentIndex().row(), shown);
    if (editKey)
        QVERIFY(keytyping::press(Qt::Key_F2));
    QVERIFY(keytyping::type(s("Q")));
    QVERIFY(keytyping::press(Qt::Key_Return));
    QTRY_COMPARE(subject->text(shown), s("Q"));
    if (stepped)
        QCOMPARE(subject->text(0), untouched);
}

QTEST_MAIN(tst_DoubleClickOpensDialog)
#include "tst_doubleclickopensdialog.moc"
