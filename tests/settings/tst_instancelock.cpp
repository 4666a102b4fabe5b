// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/InstanceLock.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestInstanceLock : public QObject
{
    Q_OBJECT

public:
    // What became of the copy that took the lock first.
    enum First { Running, Killed, Ended };
    Q_ENUM(First)

private slots:
    void secondCopy_data();
    void secondCopy();
};

void TestInstanceLock::secondCopy_data()
{
    QTest::addColumn<First>("first");
    QTest::addColumn<QString>("folder"); // in a fresh temporary folder
    QTest::addColumn<bool>("refused");

    // A first run has no settings folder yet.
    QTest::newRow("first copy running") << Running << "velmar" << true;
    QTest::newRow("first copy killed") << Killed << "velmar" << false;
    QTest::newRow("first copy ended") << Ended << "velmar" << false;
    QTest::newRow("no lock can be made: both run") << Running << "file/velmar" << false;
}

void TestInstanceLock::secondCopy()
{
    QFETCH(First, first);
    QFETCH(QString, folder);
    QFETCH(bool, refused);

    QTemporaryDir dir;
    QFile file(dir.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    folder = dir.filePath(folder);

    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QStringLiteral(FLOORTAPER_LOCK_HOLDER), {folder});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine(), QByteArray("held\n"));
    if (first == Killed)
        holder.kill();
    else if (first == Ended)
        holder.closeWriteChannel();
    if (first != Running) {
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(holder.exitStatus(), first == Killed ? QProcess::CrashExit : QProcess::NormalExit);
    }

    {
        InstanceLock second(folder);
        QCOMPARE(second.take(), !refused);
    }
    // The second copy has gone, whether it ran or was refused: the lock is as the first copy left it.
    InstanceLock third(folder);
    QCOMPARE(third.take(), !refused);

    holder.closeWriteChannel();
    QVERIFY(holder.state() == QProcess::NotRunning || holder.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instancelock.moc"
