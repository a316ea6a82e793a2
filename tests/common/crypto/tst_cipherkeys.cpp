// Copyright (c) Vistrel developers
#include "crypto/cipherkeys.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Checks which key each cipher role gets, first built in and then with settings laid over it. The
// keys in use are static state shared by the tests, so cleanup, which QtTest runs after each test,
// puts the built-in ones back and the order of the tests does not matter.
class tst_CipherKeys : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CipherKeys::resetToBuiltIn(); }
    void builtInKeysAreTheServersOnes();
    void settingsOverrideKeys();
};

void tst_CipherKeys::builtInKeysAreTheServersOnes()
{
    QCOMPARE(CipherKeys::key(CipherRole::Settings), quint64(0x3c94d2));
    QCOMPARE(CipherKeys::key(CipherRole::Credentials), quint64(0x71f4b08e));
    QCOMPARE(CipherKeys::key(CipherRole::UserAdministration), quint64(0x9e27));
    QCOMPARE(CipherKeys::cipher(CipherRole::Credentials).key(), quint64(0x71f4b08e));
}

void tst_CipherKeys::settingsOverrideKeys()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("keys.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Cipher/CredentialsKey"), QStringLiteral("0x1234"));
    settings.setValue(QStringLiteral("Cipher/SettingsKey"), QStringLiteral("not a number"));
    // Has to stand before loadOverrides, which logs the warning. The test also fails if the
    // warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unreadable")));
    CipherKeys::loadOverrides(settings);
    QCOMPARE(CipherKeys::key(CipherRole::Credentials), quint64(0x1234));
    // A value that is not a number leaves the key of its role unchanged and does not stop the
    // other override.
    QCOMPARE(CipherKeys::key(CipherRole::Settings), quint64(0x3c94d2));
    // An override changes what key returns, while builtInKey keeps giving the original.
    QCOMPARE(CipherKeys::builtInKey(CipherRole::Credentials), quint64(0x71f4b08e));
}

QTEST_GUILESS_MAIN(tst_CipherKeys)
#include "tst_cipherkeys.moc"
