// Copyright (c) Vistrel developers
#include "core/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Tests IniFile against files written byte by byte: lookup ignores letter case but prefers the
// exact spelling, and writing a key removes its other spellings. Further tests cover limiting a
// file to its owner and reporting a path that cannot be created. Qt Test calls init() before each
// test function, so each starts with a new folder and no ini file.
class tst_IniFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void findsKeysInAnyLetterCase();
    void writingDropsTheOtherSpellings();
    void protectedFileIsForItsOwnerOnly();
    void reportsAFileThatCannotBeWritten();

private:
    void writeFile(const QByteArray &text);
    QByteArray fileText() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void tst_IniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("vistrel.ini"));
}

// A failing QVERIFY leaves only this helper: the failure is recorded, but the calling test runs
// on.
void tst_IniFile::writeFile(const QByteArray &text)
{
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Gives empty text when the file cannot be opened, so a search in it fails in the caller.
QByteArray tst_IniFile::fileText() const
{
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_IniFile::findsKeysInAnyLetterCase()
{
    // As a Windows installation writes it: one [Map] section for "Map/..." and "MAP/..." keys.
    writeFile("[Map]\nMapType=wms\nEnableProxy=true\n[MAP]\nMapType=nokia\n");
    const IniFile file(m_path);

    // The key exists only under [Map]; the presence of a [MAP] section must not end the search.
    QCOMPARE(file.value(QStringLiteral("MAP/EnableProxy")).toString(), QStringLiteral("true"));
    QVERIFY(file.contains(QStringLiteral("map/enableproxy")));
    // The exact spelling wins over another one.
    QCOMPARE(file.value(QStringLiteral("MAP/MapType")).toString(), QStringLiteral("nokia"));
    QCOMPARE(file.value(QStringLiteral("Map/MapType")).toString(), QStringLiteral("wms"));
    // ProxyPort stands in neither section, so the default passed along comes back.
    QCOMPARE(file.value(QStringLiteral("MAP/ProxyPort"), 7).toInt(), 7);
}

void tst_IniFile::writingDropsTheOtherSpellings()
{
    writeFile("[Map]\nMapType=wms\nEnableProxy=true\n");
    {
        // The scope ends this object before the file is read again by others.
        IniFile file(m_path);
        file.setValue(QStringLiteral("MAP/EnableProxy"), false);
        QVERIFY(file.save());
    }

    const QSettings written(m_path, QSettings::IniFormat);
    // Only spellings of the written key go: Map/EnableProxy is gone, while Map/MapType keeps its
    // section although the new key sits under MAP.
    QCOMPARE(written.allKeys(),
             (QStringList{QStringLiteral("MAP/EnableProxy"), QStringLiteral("Map/MapType")}));
    QCOMPARE(IniFile(m_path).value(QStringLiteral("Map/EnableProxy")).toBool(), false);
}

void tst_IniFile::protectedFileIsForItsOwnerOnly()
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    writeFile("[General]\nTCPIPPort=6178\n");
    QVERIFY(QFile::setPermissions(m_path, ownerOnly | QFile::ReadGroup | QFile::ReadOther));
    const QString fresh = m_dir->filePath(QStringLiteral("fresh.ini"));

    // Covers a file that others could read and one that does not exist yet; both must end up with
    // owner rights only. The restriction comes before the password is set and saved.
    for (const QString &path : {m_path, fresh}) {
        IniFile file(path);
        QVERIFY(file.restrictToOwner());
        file.setValue(QStringLiteral("MAP/ProxyPassword"), QStringLiteral("ciphered"));
        QVERIFY(file.save());
        // Qt also reports the current user's rights as ReadUser and WriteUser; they are masked out
        // so that owner, group and others remain to compare.
        QCOMPARE(QFileInfo(path).permissions() &
                     ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser),
                 ownerOnly);
    }
    QVERIFY(fileText().contains("TCPIPPort=6178"));
}

void tst_IniFile::reportsAFileThatCannotBeWritten()
{
    // The folder "missing" is not there, so the file cannot be created in it.
    IniFile file(m_dir->filePath(QStringLiteral("missing/vistrel.ini")));
    QString error;

    QVERIFY(!file.restrictToOwner(&error));

    QVERIFY(error.contains(QStringLiteral("vistrel.ini")));
}

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
