// Copyright (c) Vistrel developers
// The demo server's answers to the group and account-type changes of both programs: the
// configuration program's dialogs refuse a name taken twice and hear of what was not stored;
// the operator display's dialogs get their own answers.
#include "demoserver.h"

#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

namespace {
constexpr qint16 demoGroupNameTaken = -2;
enum class DemoTypeAction : qint16 { Add = 1, Change = 2, Delete = 3 };
/// The operator display's answer to a group update.
constexpr quint16 displayGroupAnswer = 418;
constexpr quint16 konfexGroupAnswer = 179;
} // namespace

void DemoServer::answerKonfexGroups()
{
    answerLoggedOn(178, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const quint16 action = reader.readUInt16();
        const QString text = reader.readString();
        if (!m_configurationProgram) {
            const DemoUserAccounts::Stored stored = m_userAccounts.updateGroup(action, text);
            return QList<QByteArray>{FrameWriter::frame(displayGroupAnswer, reference, action,
                                                        stored.second, stored.first)};
        }
        // Two groups of one name cannot be told apart in the users' group lists.
        if (DemoKonfexGroups::groupNameTaken(m_userAccounts.groupList(), text))
            return QList<QByteArray>{
                FrameWriter::frame(konfexGroupAnswer, reference, action, text, demoGroupNameTaken)};
        const DemoUserAccounts::Stored stored = m_userAccounts.updateGroup(action, text);
        return QList<QByteArray>{
            FrameWriter::frame(konfexGroupAnswer, reference, action, stored.second, stored.first)};
    });
    // The account types carry their levels on both kinds of server: the display's user
    // administration and the log-on read them as the configuration program does.
    answerLoggedOn(277, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(278, request.reader().readInt16(), m_userAdmin.accountLevels())};
    });
    answerLoggedOn(279, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 action = reader.readInt16();
        const QString enciphered = reader.readString();
        if (m_configurationProgram && DemoTypeAction(action) != DemoTypeAction::Delete &&
            DemoKonfexGroups::typeNameTaken(m_userAdmin.accountTypes(), enciphered))
            return QList<QByteArray>{FrameWriter::frame(280, reference, QString())};
        const QString stored = m_userAdmin.updateAccountType(action, enciphered);
        if (stored.isEmpty()) {
            // The configuration program hears of a type that was not stored; a deletion has
            // no answer.
            if (!m_configurationProgram || DemoTypeAction(action) == DemoTypeAction::Delete)
                return QList<QByteArray>();
            return QList<QByteArray>{FrameWriter::frame(280, reference, QString())};
        }
        return QList<QByteArray>{FrameWriter::frame(280, reference, stored)};
    });
}
