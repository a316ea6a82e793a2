// Copyright (c) Vistrel developers
#pragma once
#include "users/useradminright.h"
#include "users/usereditor.h"
#include "users/usertablemodel.h"

#include "crypto/cipherkeys.h"
#include "data/dbmemory.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include "fakeserver.h"
#include "scriptedprompter.h"

#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

// Lets a record travel in a QVariant, and so in signal spies and test data. The macro specializes
// a template of Qt's and must stand outside any namespace.
Q_DECLARE_METATYPE(konfex::UserRecord)

namespace usertest {
/// Column and the text it shows.
using ShownCells = QVector<QPair<int, QString>>;
} // namespace usertest

/// The user editor at a scripted server that answers the opening requests from lists of
/// plain records, and the enrolment requests with the statuses a test sets.
namespace usertest {

// The lists stay readable text here. The bench joins them with semicolons and encrypts them when a
// request comes in, so a test can change them between two requests.
struct ServerUsers
{
    QStringList groups;  ///< "reference|name|type|station..."
    QStringList actions; ///< "id|name|description"
    QStringList types;   ///< "number|name|description"
    QStringList levels;  ///< "type|privilege,level|..."
    QList<konfex::UserRecord> users;
};

/// A complete server copy of a user.
inline konfex::UserRecord serverUser(int id, const QString &name)
{
    // Password and reference are derived from the id: user 4 gets pw4 and ref4. Tests can
    // therefore tell whose value they meet.
    konfex::UserRecord user;
    user.setId(id);
    user.setName(name);
    user.setPassword(QStringLiteral("pw%1").arg(id));
    user.setReference(QStringLiteral("ref%1").arg(id));
    user.setUserLevel(1);
    user.setAccountType(2);
    return user;
}

/// Three groups, five actions, two account types and users 1, 2 and 7.
inline ServerUsers smallNetwork()
{
    ServerUsers data;
    data.groups = QStringList{QStringLiteral("10|Polders|1|1|2"), QStringLiteral("20|Noord|1"),
                              QStringLiteral("30|Zuid|2|3")};
    // The ids skip from 3 to 7 and 21, so code that takes an action's position for its id fails:
    // Setpoints is fourth but has id 7.
    data.actions =
        QStringList{QStringLiteral("1|Alarm list|See alarms"), QStringLiteral("2|Event list|See"),
                    QStringLiteral("3|Trends|See"), QStringLiteral("7|Setpoints|Give"),
                    QStringLiteral("21|Users|Change users")};
    data.types = QStringList{QStringLiteral("1|Administrator|All"), QStringLiteral("2|User|Some")};
    // Type 1 gives level 3 on all five actions. Type 2 gives read on actions 1 and 3 and names no
    // level for the others.
    data.levels =
        QStringList{QStringLiteral("1|1,3|2,3|3,3|7,3|21,3"), QStringLiteral("2|1,1|3,1")};
    data.users = {serverUser(1, QStringLiteral("admin")), serverUser(2, QStringLiteral("piet")),
                  serverUser(7, QStringLiteral("klaas"))};
    return data;
}

// Use it in this order: construct it, set statuses if the server should refuse something, call
// open, act on the editor, then settle before checking. The editor does not exist until open, so
// the helpers that go through model must wait for it.
class UserEditorBench
{
public:
    /// Statuses the server answers enrolment requests with, by user id; 1 when not named.
    QMap<int, qint16> updateStatus;
    QMap<int, qint16> removeStatus;

    // The right of the signed-in user goes into the store before the editor is built. The default
    // 3 is read and write.
    explicit UserEditorBench(int userRight = 3)
    {
        store.user().setUserLevel(1);
        store.user().setPrivilege(konfex::useradminright::privilege, userRight);
    }

    /// Starts the server and opens the editor; true once the table is built. `whileOpening`
    /// runs once the editor has sent its opening requests.
    bool open(const ServerUsers &data, const std::function<void()> &whileOpening = {})
    {
        // The steps depend on each other. The data must be in place before answers are given, the
        // port is known only after listening, and the relay needs its link before the editor is
        // constructed, because the editor sends its requests from there.
        m_data = data;
        if (!server.listen())
            return false;
        answerOpening();
        answerEnrolment();
        client = std::make_unique<konfex::TcpClient>(nullptr, server.port(),
                                                     QStringLiteral("127.0.0.1"));
        relay.setLink(client.get(), {});
        editor = std::make_unique<konfex::UserEditor>(&relay, &store);
        editor->setInitialPassword(QStringLiteral("Start-01"));
        // No events have been processed since the editor was built, so a test can look at it here
        // before the first answer is handled.
        if (whileOpening)
            whileOpening();
        return settle();
    }

    /// Waits until the editor has the answers to everything it asked.
    bool settle()
    {
        // Both conditions are needed: an editor that is not waiting may simply not have been
        // served yet, and a received marker request 215 shows that the opening got that far. The
        // comma expression then handles events still queued and yields true. When the wait times
        // out the result is false.
        return QTest::qWaitFor(
                   [this] { return !editor->awaitsServer() && !server.requests(215).isEmpty(); }) &&
               (QCoreApplication::processEvents(), true);
    }

    /// What the server answers from now on.
    ServerUsers &served() { return m_data; }
    konfex::UserTableModel &model() const { return *editor->model(); }
    int rowOf(int id) const { return model().rowOfId(id); }
    QString cell(int id, int column) const { return model().cell(rowOf(id), column); }
    void set(int id, int column, const QVariant &value)
    {
        // The value goes through setData, the path a cell editor uses, so it counts as an edit by
        // the user.
        model().setData(model().index(rowOf(id), column), value);
    }

    /// The request numbers the server received, in order, from the first of `from`.
    QList<quint16> numbers(int from = 0) const
    {
        // A test can note the number of requests before an action and pass it as from to see just
        // what the action sent. A start beyond the end gives an empty list.
        QList<quint16> list;
        const QList<fake::ReceivedRequest> &all = server.requests();
        for (int i = from; i < all.size(); ++i)
            list.append(all.at(i).number);
        return list;
    }

    // Members are destroyed in reverse order: the editor goes before the client, relay and store
    // it works with, and the server goes after them. Keep this order when adding members.
    fake::FakeServer server;
    konfex::DBMemory store;
    ScriptedPrompter prompter;
    konfex::RequestRelay relay{store};
    std::unique_ptr<konfex::TcpClient> client;
    std::unique_ptr<konfex::UserEditor> editor;

private:
    static QByteArray adminBytes(const QStringList &records)
    {
        // Same content as adminText, but as bytes. Which of the two a reply needs depends on its
        // number: groups and actions are sent as bytes, types and levels as a string.
        return CipherKeys::cipher(CipherRole::UserAdministration)
            .encryptToBytes(records.join(QLatin1Char(';')));
    }
    static QString adminText(const QStringList &records)
    {
        return CipherKeys::cipher(CipherRole::UserAdministration)
            .encryptToString(records.join(QLatin1Char(';')));
    }

    void answerOpening()
    {
        // The inner lambda copies frame because the server keeps it after reply has returned; a
        // reference would dangle. The lists are read through this at answer time, so changes made
        // by served take effect on the next request.
        const auto reply = [this](quint16 number, const std::function<QByteArray(qint16)> &frame) {
            server.respondTo(number, [frame](const fake::ReceivedRequest &request) {
                return QList<QByteArray>{frame(request.reader().readInt16())};
            });
        };
        reply(166, [this](qint16 ref) {
            return wire::FrameWriter::frame(167, ref, adminBytes(m_data.groups));
        });
        reply(164, [this](qint16 ref) {
            return wire::FrameWriter::frame(165, ref, adminBytes(m_data.actions));
        });
        reply(184, [this](qint16 ref) {
            return wire::FrameWriter::frame(185, ref, adminText(m_data.types));
        });
        reply(277, [this](qint16 ref) {
            return wire::FrameWriter::frame(278, ref, adminText(m_data.levels));
        });
        // Only id and name are listed, such as 2|piet, under the settings key. The full record
        // follows through request 176.
        reply(170, [this](qint16 ref) {
            QStringList list;
            for (const konfex::UserRecord &user : m_data.users)
                list.append(QString::number(user.id()) + QLatin1Char('|') + user.name());
            return wire::FrameWriter::frame(171, ref,
                                            CipherKeys::cipher(CipherRole::Settings)
                                                .encryptToBytes(list.join(QLatin1Char(';'))));
        });
        // Registered directly because the answer depends on the user id behind the reference. For
        // an id that is not in the data no frame goes back.
        server.respondTo(176, [this](const fake::ReceivedRequest &request) {
            wire::FrameReader reader = request.reader();
            const qint16 ref = reader.readInt16();
            const quint16 id = reader.readUInt16();
            for (const konfex::UserRecord &user : m_data.users) {
                if (user.id() == id)
                    return QList<QByteArray>{wire::FrameWriter::frame(177, ref, user.toString())};
            }
            return QList<QByteArray>();
        });
        reply(215, [](qint16 ref) { return wire::FrameWriter::frame(215, ref); });
    }

    void answerEnrolment()
    {
        server.respondTo(172, [this](const fake::ReceivedRequest &request) {
            wire::FrameReader reader = request.reader();
            const qint16 ref = reader.readInt16();
            const quint16 action = reader.readUInt16();
            const QString text = reader.readString();
            konfex::UserRecord record;
            // The record is decoded just to find its id, by which the status is looked up.
            record.fromString(text);
            // With updateStatus[2] set to 0, user 2 is answered with an empty text and status 0.
            // With no entry the status is 1 and the text comes back as it was sent.
            const qint16 status = updateStatus.value(record.id(), 1);
            return QList<QByteArray>{
                wire::FrameWriter::frame(173, ref, action, status > 0 ? text : QString(), status)};
        });
        // A removal carries the id itself instead of a record, and the answer repeats it with the
        // status.
        server.respondTo(174, [this](const fake::ReceivedRequest &request) {
            wire::FrameReader reader = request.reader();
            const qint16 ref = reader.readInt16();
            const quint16 id = reader.readUInt16();
            return QList<QByteArray>{
                wire::FrameWriter::frame(175, ref, id, removeStatus.value(id, qint16(1)))};
        });
    }

    // A copy of what open received, which the responders read each time they answer.
    ServerUsers m_data;
};

} // namespace usertest
