// Copyright (c) Vistrel developers
// The user editor's table for 2,000 users with 50 groups and 60 actions: the answers read into
// the editor and the table built and shown, against deciphering and reading the same user
// records alone. Target: at most 3 x the records alone. With BENCH_PARTS set it also times the
// answers alone and the table model alone.
#include "data/dbmemory.h"
#include "users/useradminright.h"
#include "users/usereditor.h"
#include "users/usertablemodel.h"

#include "crypto/cipherkeys.h"

#include "besttime.h"
#include "verdict.h"

#include <QApplication>
#include <QStringList>
#include <QTableView>

#include <cstdio>

namespace {

constexpr int userCount = 2000;
constexpr int groupCount = 50;
constexpr int actionCount = 60;
constexpr int typeCount = 4;
constexpr int rounds = 5;
constexpr double allowedRatio = 3.0;

// Builds a user whose fields follow from `id` alone, so every run handles the same records.
konfex::UserRecord benchUser(int id)
{
    konfex::UserRecord user;
    user.setId(id);
    user.setName(QStringLiteral("user%1").arg(id));
    user.setPassword(QStringLiteral("secret%1").arg(id));
    user.setReference(QStringLiteral("user%1ref").arg(id));
    user.setUserLevel(2);
    // Cycles through the types 1 to 4: id 1 gets type 2, id 3 gets type 4 and id 4 gets type 1.
    user.setAccountType(quint16(1 + id % typeCount));
    user.setFirstName(QStringLiteral("First%1").arg(id));
    user.setLastName(QStringLiteral("Last%1").arg(id));
    user.setEmailAddress(QStringLiteral("user%1@example.org").arg(id));
    user.setTelephoneNumber(QStringLiteral("06%1").arg(10000000 + id));
    user.setLatitude(52.0 + id / 10000.0);
    user.setLongitude(4.5);
    user.setShowMap(1);
    // The step of 1 to 3 varies the membership: id 3 is in all 50 groups, id 1 in 25 (1, 3, ...
    // 49) and id 2 in 17 (1, 4, ... 49).
    for (int group = 1; group <= groupCount; group += 1 + id % 3)
        user.addGroup(QString::number(group));
    // Values run through 0 to 3, shifted by one for each next user: user 1 has 2, 3, 0, 1 for
    // actions 1 to 4.
    for (int action = 1; action <= actionCount; ++action)
        user.setPrivilege(action, (id + action) % 4);
    return user;
}

// Joins the records with ";" and enciphers them as one payload, in the byte form that the group
// and action answers are passed in. The type and level answers below use the same role but are
// passed as strings.
QByteArray adminBytes(const QStringList &records)
{
    return CipherKeys::cipher(CipherRole::UserAdministration)
        .encryptToBytes(records.join(QLatin1Char(';')));
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt chooses its platform plug-in while QApplication is constructed, so this has to come
    // first. With it the benchmark needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList groups;
    for (int group = 1; group <= groupCount; ++group)
        groups.append(QStringLiteral("%1|Group %1|1|%1").arg(group));
    QStringList actions;
    for (int action = 1; action <= actionCount; ++action)
        actions.append(QStringLiteral("%1|Action %1|Does %1").arg(action));
    QStringList types;
    QStringList levels;
    for (int type = 1; type <= typeCount; ++type) {
        types.append(QStringLiteral("%1|Type %1|Kind %1").arg(type));
        levels.append(QStringLiteral("%1|1,3|2,1").arg(type));
    }
    QStringList list;
    QStringList records;
    for (int id = 1; id <= userCount; ++id) {
        const konfex::UserRecord user = benchUser(id);
        list.append(QString::number(id) + QLatin1Char('|') + user.name());
        // Written out here, before any timing, so that both the bare reading and the editor start
        // from the same finished texts.
        records.append(user.toString());
    }
    const QByteArray groupPayload = adminBytes(groups);
    const QByteArray actionPayload = adminBytes(actions);
    const QString typePayload = CipherKeys::cipher(CipherRole::UserAdministration)
                                    .encryptToString(types.join(QLatin1Char(';')));
    const QString levelPayload = CipherKeys::cipher(CipherRole::UserAdministration)
                                     .encryptToString(levels.join(QLatin1Char(';')));
    // This list is enciphered under the Settings role, unlike the four payloads above.
    const QByteArray listPayload =
        CipherKeys::cipher(CipherRole::Settings).encryptToBytes(list.join(QLatin1Char(';')));

    // Collects the ids read, and a part of it is printed at the end, so the compiler cannot drop
    // the reading loop as unused work.
    qint64 sink = 0;
    // The divisor of the ratio. Each text is read into a new record, with no editor involved.
    const double bare = bestTimeMs(rounds, [&] {
        for (const QString &text : records) {
            konfex::UserRecord user;
            user.fromString(text);
            sink += user.id();
        }
    });

    // The answers in the order the server sends them when the editor opens.
    const auto answer = [&](konfex::UserEditor &editor) {
        editor.ResponseGroupList(groupPayload);
        editor.ResponseActionList(actionPayload);
        editor.ResponseUserAccountTypes(typePayload);
        editor.ResponseAllUsers(listPayload);
        editor.responseAccountPrivileges(levelPayload);
        for (const QString &text : records)
            editor.ResponseOneUser(text);
    };

    // Every editor below is handed this one store, so its user's level and privilege are set
    // before the first editor is constructed.
    konfex::DBMemory store;
    store.user().setUserLevel(1);
    store.user().setPrivilege(konfex::useradminright::privilege, 3);
    // Being set is enough, whatever the value. These extra timings are only printed and do not
    // touch the exit code.
    if (qEnvironmentVariableIsSet("BENCH_PARTS")) {
        const double answers = bestTimeMs(rounds, [&] {
            konfex::UserEditor editor(nullptr, &store);
            answer(editor);
        });
        // Includes the answers again, because each round needs a fresh editor; subtract the figure
        // before it to get the table's share.
        const double built = bestTimeMs(rounds, [&] {
            konfex::UserEditor editor(nullptr, &store);
            answer(editor);
            editor.buildUserOverview();
        });
        // Filled once outside the timing, so the rounds below measure building the model from data
        // that is already there.
        konfex::UserEditor editor(nullptr, &store);
        answer(editor);
        const double model = bestTimeMs(rounds, [&] {
            konfex::UserTableModel table;
            table.build(editor.store().layout(), editor.store().users(), 255, Qt::AscendingOrder);
        });
        std::printf("answers %.1f ms, with the table %.1f ms, model alone %.1f ms\n", answers,
                    built, model);
    }
    int columns = 0;
    int filled = 0;
    // The dividend of the ratio. Creating and destroying the editor are part of each round.
    const double full = bestTimeMs(rounds, [&] {
        konfex::UserEditor editor(nullptr, &store);
        // A fixed size keeps the area to lay out and paint the same in every run.
        editor.resize(1200, 700);
        answer(editor);
        editor.buildUserOverview();
        editor.show();
        // show() leaves work in the event queue; handling it here brings the pending layout and
        // painting into the measured time.
        QCoreApplication::processEvents();
        columns = editor.model()->columnCount();
        // Only the row of the last user sent is looked at, so this is 0 or 2000 and not a count of
        // rows.
        filled = editor.model()->isEmptyRow(editor.model()->rowOfId(userCount)) ? 0 : userCount;
    });
    // One column for each group and action beside 32 others: 32 + 50 + 60 = 142.
    if (columns != 32 + groupCount + actionCount || filled != userCount)
        std::fprintf(stderr, "incomplete: %d columns, %d users\n", columns, filled);
    std::printf("%d users, %d groups, %d actions: records alone %.1f ms, answers, table and "
                "window %.1f ms, %.2f x (target 3 x) [%lld]\n",
                userCount, groupCount, actionCount, bare, full, full / bare,
                static_cast<long long>(sink % 2));
    const int exitCode = verdict(QStringLiteral("answers, table and window / records alone"),
                                 full / bare, "<=", allowedRatio);
    // An incomplete table returns 1 even within the target, since a run that skipped work would
    // look fast.
    return columns == 32 + groupCount + actionCount && filled == userCount ? exitCode : 1;
}
