// Copyright (c) Vistrel developers
#include "stations/channellistmodel.h"

#include "stations/channellisttext.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

namespace {

using Column = ChannelListModel::Column;

/// Two channels in the group Levels, a time and a bit pattern in Times, a text on its own.
QVector<ChannelRecord> records(const char *stopLevel = "0.9")
{
    // Four leading fields, then channels parted by ";". A channel has nine fields parted by "|":
    // tag, name, value, decimals or a type letter, unit, lower and upper bound, group, and
    // tooltip. Only the stop level is variable, so two calls can differ in exactly one value.
    const QString text = QStringLiteral("x;0;1;3;T1|Start level|1.5|2|m|0|5|Levels|Pump 1;"
                                        "T2|Stop level|%1|2|m|0|5|Levels|;"
                                        "T3|Night start|1320|S||0|1440|Times|;"
                                        "T4|Mode|5|I||0|4|Times|;"
                                        "T5|Label|abcdef|C||0|3||")
                             .arg(QLatin1String(stopLevel));
    return ChannelListText(text).records();
}

/// Each row: indent, then columns 0 to 4 joined by "|", and "!" when marked.
QStringList rows(const ChannelListModel &model)
{
    QStringList lines;
    const auto add = [&](const QModelIndex &row, int indent) {
        QStringList cells;
        for (int column = 0; column < Column::ColumnCount; ++column)
            cells << row.siblingAtColumn(column).data().toString();
        // The mark is read from the row's first cell, so it speaks for the row and not for a
        // single column.
        const bool marked = row.data(ChannelListModel::MarkedRole).toBool();
        lines << QString(indent, QLatin1Char(' ')) + cells.join(QLatin1Char('|')) +
                     (marked ? QStringLiteral(" !") : QString());
    };
    // The model is two levels deep: groups or lone channels on top, channels below their group.
    for (int top = 0; top < model.rowCount(); ++top) {
        const QModelIndex row = model.index(top, 0);
        add(row, 0);
        for (int child = 0; child < model.rowCount(row); ++child)
            add(model.index(child, 0, row), 2);
    }
    return lines;
}

/// The changed cells "name:column", for the dataChanged signals of a spy.
QStringList changedCells(const QSignalSpy &spy)
{
    QStringList cells;
    for (const QList<QVariant> &signal : spy) {
        // The name is taken from the first index only, so a signal is read as covering one row;
        // columns 2 to 3 give two entries. The names are looked up when this function runs, so the
        // model must not have been rebuilt since the signals came.
        const QModelIndex from = signal.at(0).toModelIndex();
        const QModelIndex to = signal.at(1).toModelIndex();
        for (int column = from.column(); column <= to.column(); ++column)
            cells << from.siblingAtColumn(0).data().toString() + QLatin1Char(':') +
                         QString::number(column);
    }
    return cells;
}

} // namespace

// Checks the channel list from the text of an answer to the items that would be sent. Column 2
// holds the station's value, column 3 the central value being edited and column 4 a stored list,
// and marks show where they differ. build() lays out the rows, while updateStationValues() changes
// values in place, so indexes taken after a build stay usable across later answers. Every test
// starts from the five channels of records(), with a model tester watching the signals; two tests
// build a list of their own on top of that.
class tst_ChannelListModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void buildsGroupsAndChannelsOfTheFirstAnswer();
    void aLaterAnswerChangesExactlyWhatDiffers();
    void typedValuesAreFormattedAndCompared_data();
    void typedValuesAreFormattedAndCompared();
    void storedValuesFillColumnFourAndAreTakenOver();
    void refusesValuesThatMayNotGoOut();
    void refusesWhatTheTypeCannotCarry_data();
    void refusesWhatTheTypeCannotCarry();
    void anEchoInTheServersOwnFormIsTheValueSent_data();
    void anEchoInTheServersOwnFormIsTheValueSent();

private:
    QModelIndex channel(const QString &tag) const { return m_model->findChannel(tag); }

    std::unique_ptr<ChannelListModel> m_model;
    // Declared after the model it watches, so it is also destroyed first if cleanup() has not run.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_ChannelListModel::init()
{
    m_model = std::make_unique<ChannelListModel>();
    // Attached before build(), so the signals sent while the rows are made are checked as well. In
    // this mode a broken model rule counts as a test failure.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_model->build(records());
}

void tst_ChannelListModel::cleanup()
{
    // The tester refers to the model and goes first.
    m_tester.reset();
    m_model.reset();
}

void tst_ChannelListModel::buildsGroupsAndChannelsOfTheFirstAnswer()
{
    // The raw values are shown by type: 1.5 with two decimals is 1.50, 1320 minutes are 22:00, 5
    // is the bit pattern 0101, and "abcdef" with an upper bound of 3 is cut to "abc". Label names
    // no group and therefore stands at the top level.
    QCOMPARE(
        rows(*m_model),
        (QStringList{QStringLiteral("Levels||||"), QStringLiteral("  Start level|m|1.50|1.50|"),
                     QStringLiteral("  Stop level|m|0.90|0.90|"), QStringLiteral("Times||||"),
                     QStringLiteral("  Night start||22:00|22:00|"),
                     QStringLiteral("  Mode||0101|0101|"), QStringLiteral("Label||abc|abc|")}));
    QCOMPARE(channel(QStringLiteral("T4")).data(ChannelListModel::TypeRole).toString(),
             QStringLiteral("I"));
    // Five channels; the two group rows are not among them, and the next line shows that a group
    // row yields no channel.
    QCOMPARE(m_model->channelIndexes().size(), 5);
    QVERIFY(!m_model->channel(m_model->index(0, 0)));
    // Only the central value of a channel is edited.
    QVERIFY(channel(QStringLiteral("T1")).siblingAtColumn(Column::CentralColumn).flags() &
            Qt::ItemIsEditable);
    QVERIFY(!(channel(QStringLiteral("T1")).siblingAtColumn(Column::StationColumn).flags() &
              Qt::ItemIsEditable));
    QVERIFY(!(m_model->index(0, Column::CentralColumn).flags() & Qt::ItemIsEditable));
    QCOMPARE(channel(QStringLiteral("T1")).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Pump 1"));
    // T2 has an empty last field, so its name serves as the tooltip.
    QCOMPARE(channel(QStringLiteral("T2")).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Stop level"));
}

void tst_ChannelListModel::aLaterAnswerChangesExactlyWhatDiffers()
{
    // The spy starts after init() has built the model, so it sees the changes of the later answers
    // alone.
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    // The stop level goes from 0.9 to 1.1. Its central value stays at 0.90, which is the
    // difference that gets marked.
    m_model->updateStationValues(records("1.1"));

    // Every station value is set again; the one that differs is marked, and so is its group.
    QCOMPARE(changedCells(changed),
             (QStringList{QStringLiteral("Start level:2"), QStringLiteral("Stop level:2"),
                          QStringLiteral("Stop level:3"), QStringLiteral("Levels:0"),
                          QStringLiteral("Night start:2"), QStringLiteral("Mode:2"),
                          QStringLiteral("Label:2")}));
    QCOMPARE(
        rows(*m_model).mid(0, 3),
        (QStringList{QStringLiteral("Levels|||| !"), QStringLiteral("  Start level|m|1.50|1.50|"),
                     QStringLiteral("  Stop level|m|1.10|0.90| !")}));
    QCOMPARE(channel(QStringLiteral("T2"))
                 .siblingAtColumn(Column::CentralColumn)
                 .data(Qt::BackgroundRole)
                 .value<QColor>(),
             QColor(255, 0, 0));

    changed.clear();
    // With 0.9 back, station and central value agree again. The group row has to be announced once
    // more, or a view would keep its old colour.
    m_model->updateStationValues(records());
    QCOMPARE(changedCells(changed).filter(QStringLiteral("Levels")),
             QStringList{QStringLiteral("Levels:0")});
    QVERIFY(!m_model->index(0, 0).data(Qt::BackgroundRole).isValid());
}

void tst_ChannelListModel::typedValuesAreFormattedAndCompared_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("equal");
    // A time may be typed as plain minutes, 22 * 60 = 1320, or as hours and minutes as in the next
    // row, where 1:30 becomes 01:30.
    QTest::newRow("a time, as the station has it") << "T3"
                                                   << "1320"
                                                   << "22:00" << true;
    QTest::newRow("another time") << "T3"
                                  << "1:30"
                                  << "01:30" << false;
    // Rounded to the channel's two decimals, 1.499 is 1.50, the same as the station's 1.5.
    QTest::newRow("more decimals") << "T1"
                                   << "1.499"
                                   << "1.50" << true;
    // Read as every typed decimal is, whatever the locale.
    QTest::newRow("a decimal comma") << "T1"
                                     << "1,5"
                                     << "1.50" << true;
    // The comma could part decimals or thousands, giving 1.5 or 1500, so the text is left alone
    // and counts as different.
    QTest::newRow("a number that reads two ways stays as typed") << "T1"
                                                                 << "1,500"
                                                                 << "1,500" << false;
    // 7 is 4 + 2 + 1, hence 0111; the station has 5, which is 0101.
    QTest::newRow("bits") << "T4"
                          << "7"
                          << "0111" << false;
}

void tst_ChannelListModel::typedValuesAreFormattedAndCompared()
{
    QFETCH(QString, tag);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, equal);
    const QModelIndex central = channel(tag).siblingAtColumn(Column::CentralColumn);
    // Setting the value and checking it are two steps: the shown text and the marks are looked at
    // after check(), which returns true when the value equals the station's.
    QVERIFY(m_model->setData(central, typed, Qt::EditRole));

    QCOMPARE(m_model->check(central), equal);

    QCOMPARE(central.data().toString(), shown);
    QCOMPARE(central.data(ChannelListModel::MarkedRole).toBool(), !equal);
    // The group follows this one channel, because its other channels are untouched and unmarked.
    QCOMPARE(central.parent().data(ChannelListModel::MarkedRole).toBool(), !equal);
}

void tst_ChannelListModel::storedValuesFillColumnFourAndAreTakenOver()
{
    m_model->setStoredListName(QStringLiteral("Weekly"));
    // T9 is no channel of the model and "junk" has no value; both are passed over and the list is
    // still accepted. 90 minutes are shown as 01:30, in the form of the channel's type.
    QVERIFY(m_model->setStoredValues(QStringLiteral("T1|2;T3|90;T4|10;T9|1;junk")));
    QCOMPARE(m_model->headerData(Column::StoredColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Weekly"));
    QCOMPARE(rows(*m_model).mid(1, 4),
             (QStringList{QStringLiteral("  Start level|m|1.50|1.50|2.00"),
                          QStringLiteral("  Stop level|m|0.90|0.90|"), QStringLiteral("Times||||"),
                          QStringLiteral("  Night start||22:00|22:00|01:30")}));

    // Copies column 4 into column 3 for this channel. 2.00 now stands against the station's 1.50,
    // so the row is marked.
    m_model->takeOver(channel(QStringLiteral("T1")));
    QCOMPARE(rows(*m_model).at(1), QStringLiteral("  Start level|m|1.50|2.00|2.00 !"));
    m_model->takeOverAll();
    // A channel the list lacks takes over the empty value; an equal one is plain again.
    QCOMPARE(rows(*m_model).at(1), QStringLiteral("  Start level|m|1.50|2.00|2.00"));
    QCOMPARE(rows(*m_model).at(2), QStringLiteral("  Stop level|m|0.90|| !"));

    // A text that is no list gives false and "-" for the channels, while group rows stay blank.
    // The central value taken over before, 2.00, is kept.
    QVERIFY(!m_model->setStoredValues(QStringLiteral("no DATA")));
    QCOMPARE(rows(*m_model).at(1), QStringLiteral("  Start level|m|1.50|2.00|-"));
    QCOMPARE(rows(*m_model).at(3), QStringLiteral("Times||||"));
}

void tst_ChannelListModel::refusesValuesThatMayNotGoOut()
{
    QStringList items;
    QString refusal;
    // With true the items are the changes alone. An untouched list has none, which is a success
    // with an empty list and not a refusal.
    QVERIFY(m_model->setpointItems(true, &items, &refusal));
    QVERIFY(items.isEmpty());
    QVERIFY(m_model->setpointItems(false, &items, &refusal));
    // Untouched, each goes as the station gave it, not as shown.
    QCOMPARE(items, (QStringList{QStringLiteral("T1|1.5"), QStringLiteral("T2|0.9"),
                                 QStringLiteral("T3|1320"), QStringLiteral("T4|5"),
                                 QStringLiteral("T5|abcdef")}));

    const QModelIndex label = channel(QStringLiteral("T5")).siblingAtColumn(Column::CentralColumn);
    // "|" parts the fields of an item, so a value holding it cannot be sent. The text has three
    // characters, within the bound, so its length is not the reason for the refusal.
    m_model->setData(label, QStringLiteral("a|b"), Qt::EditRole);
    QVERIFY(!m_model->setpointItems(true, &items, &refusal));
    QVERIFY(items.isEmpty());
    QVERIFY2(refusal.contains(QStringLiteral("Label")), qPrintable(refusal));
    QString text;
    // Storing the list is refused on the same ground as sending it, and the message names the
    // channel here too.
    QVERIFY(!m_model->storedListText(&text, &refusal));
    QVERIFY2(refusal.contains(QStringLiteral("Label")), qPrintable(refusal));

    // Without the separator but with four characters, one more than the upper bound of 3 allows.
    m_model->setData(label, QStringLiteral("abcd"), Qt::EditRole);
    QVERIFY(!m_model->setpointItems(true, &items, &refusal));
    QVERIFY2(refusal.contains(QStringLiteral("at most 3")), qPrintable(refusal));
}

void tst_ChannelListModel::refusesWhatTheTypeCannotCarry_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("carried");
    // Near one million, single precision numbers lie 0.0625 apart, so 1000000.03 falls back to
    // 1000000.00, a difference that two decimals would show.
    QTest::newRow("single precision") << "F2" << "1000000.03" << "1000000.00";
    // 16777217 is 2^24 + 1, the first whole number that single precision cannot hold; it becomes
    // 16777216, shown with the channel's one decimal.
    QTest::newRow("above 2^24") << "F1" << "16777217" << "16777216.0";
    // 25:30 is 1530 minutes, beyond the 1440 of a full day, which reads 24:00.
    QTest::newRow("time past midnight") << "T3" << "25:30" << "24:00";
}

void tst_ChannelListModel::refusesWhatTheTypeCannotCarry()
{
    QFETCH(QString, tag);
    QFETCH(QString, typed);
    QFETCH(QString, carried);
    QVector<ChannelRecord> list = records();
    // The upper bound of 99999999 lies well above the typed numbers, so it is the precision that
    // refuses them and not the range.
    list += ChannelListText(QStringLiteral("x;0;1;3;F1|Volume|0|1|m3|0|99999999|Flows|;"
                                           "F2|Flow|0|2|m3/h|0|99999999|Flows|"))
                .records();
    // Builds the model anew in place of the list from init(), so the index is looked up after this
    // line.
    m_model->build(list);
    const QModelIndex central = channel(tag).siblingAtColumn(Column::CentralColumn);
    QVERIFY(m_model->setData(central, typed, Qt::EditRole));
    QVERIFY(!m_model->check(central));
    // Kept as typed, not as the type would have it.
    QCOMPARE(central.data().toString(), typed);
    QStringList items;
    QString refusal;
    QVERIFY(!m_model->setpointItems(true, &items, &refusal));
    // A refusal leaves no items behind, not even those of channels that could have been sent.
    QVERIFY(items.isEmpty());
    QVERIFY2(refusal.contains(channel(tag).data().toString()), qPrintable(refusal));
    QVERIFY2(refusal.contains(QStringLiteral("could carry %1").arg(carried)), qPrintable(refusal));
}

void tst_ChannelListModel::anEchoInTheServersOwnFormIsTheValueSent_data()
{
    QTest::addColumn<QString>("channel"); // the record of the first answer, value "%1"
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("typed"); // empty: nothing typed
    QTest::addColumn<QString>("echo");  // the value of the later answer
    QTest::addColumn<QString>("shown"); // columns 2 and 3
    QTest::addColumn<bool>("marked");

    // The bounds of -5 to 5 admit the typed values of these rows, so the outcome rests on the
    // comparison alone.
    const QString level = QStringLiteral("E1|Level|%1|2|m|-5|5|Texts|");
    // Without bounds a text is shown whole, in every answer.
    QTest::newRow("text without bounds") << "E1|Code|%1|C||||Texts|"
                                         << "abcdef"
                                         << ""
                                         << "abcdef"
                                         << "abcdef|abcdef" << false;
    // -0.001 is shown as -0.00 and the echo as 0.00. The two texts differ but the numbers do not,
    // so nothing is marked.
    QTest::newRow("minus zero, echoed as 0") << level << "1"
                                             << "-0.001"
                                             << "0"
                                             << "0.00|-0.00" << false;
    // The later answer still brings 1, so the typed 0.85 remains a pending change.
    QTest::newRow("a value the station has not taken") << level << "1"
                                                       << "0.85"
                                                       << "1"
                                                       << "1.00|0.85" << true;
    // "0.850" and "0.85" are one value at two decimals; comparing the raw texts would leave a mark
    // here.
    QTest::newRow("the value taken") << level << "1"
                                     << "0.85"
                                     << "0.850"
                                     << "0.85|0.85" << false;
}

void tst_ChannelListModel::anEchoInTheServersOwnFormIsTheValueSent()
{
    QFETCH(QString, channel);
    QFETCH(QString, first);
    QFETCH(QString, typed);
    QFETCH(QString, echo);
    QFETCH(QString, shown);
    QFETCH(bool, marked);
    const auto answer = [&channel](const QString &value) {
        // The first and the later answer are made from the same record, so they differ in the
        // value alone.
        return ChannelListText(QStringLiteral("x;0;1;3;") + channel.arg(value)).records();
    };
    m_model->build(answer(first));
    // The fetched column named channel hides the member function, hence the explicit this.
    const QModelIndex index = this->channel(QStringLiteral("E1"));
    // Without a typed text the central value stays the one from the first answer.
    if (!typed.isEmpty()) {
        m_model->setData(index.siblingAtColumn(Column::CentralColumn), typed, Qt::EditRole);
        // Given the index of column 0, where the other tests pass the central cell.
        m_model->check(index);
    }

    m_model->updateStationValues(answer(echo));

    // The index from before the update is used again, which works because the update keeps the
    // rows in place.
    QCOMPARE(index.siblingAtColumn(Column::StationColumn).data().toString() + QLatin1Char('|') +
                 index.siblingAtColumn(Column::CentralColumn).data().toString(),
             shown);
    QCOMPARE(index.data(ChannelListModel::MarkedRole).toBool(), marked);
    QCOMPARE(index.parent().data(ChannelListModel::MarkedRole).toBool(), marked);
    // What is marked is what goes as a change.
    QStringList items;
    QString refusal;
    // Items are asked for as changes only: one for a marked channel, none for an unmarked one,
    // since the list holds a single channel.
    QVERIFY(m_model->setpointItems(true, &items, &refusal));
    QCOMPARE(items.size(), marked ? 1 : 0);
}

QTEST_MAIN(tst_ChannelListModel)
#include "tst_channellistmodel.moc"
