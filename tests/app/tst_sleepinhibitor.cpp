// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Record.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/RecordingFixture.h"
#include "tests/support/TestCaptureSystem.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QtTest>

#include <memory>

// The Record window keeps the computer awake through logind on the system bus: a private bus passed as
// DBUS_SYSTEM_BUS_ADDRESS, first without logind, then with python3-dbusmock's logind.

namespace
{

const QString logind = QStringLiteral("org.freedesktop.login1");

// Who holds an inhibitor, as logind lists them: what, who, why, mode.
QStringList inhibitors(QDBusConnection bus)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(logind, QStringLiteral("/org/freedesktop/login1"),
                                                             QStringLiteral("org.freedesktop.login1.Manager"),
                                                             QStringLiteral("ListInhibitors"));
    const QDBusMessage reply = bus.call(call);
    QStringList held;
    // A failed call is returned as an entry of its own. An empty list would read as "nobody holds
    // an inhibitor" and let a check for release pass.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {QStringLiteral("error: ") + reply.errorMessage()};
    const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString what, who, why, mode;
        uint uid = 0, pid = 0;
        list.beginStructure();
        // The six fields have to be read in the order in which logind sends them. The user and
        // process ids are read to get past them but left out of the text, as they differ from run
        // to run.
        list >> what >> who >> why >> mode >> uid >> pid;
        list.endStructure();
        held << QStringList{what, who, why, mode}.join(QLatin1Char('|'));
    }
    list.endArray();
    return held;
}

// Ends its child process when destroyed, so a test that fails halfway leaves no daemon behind.
// Waiting after kill() matters because QProcess warns when it is destroyed while its process still
// runs.
struct Process {
    ~Process()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    QProcess process;
};

} // namespace

class TestSleepInhibitor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests, which then run in the order declared. The test
    // without logind must stay ahead of the one that starts the mock.
    void initTestCase();
    void withoutLogindTheWindowGoesOn();
    void heldWhileTheWindowIsOpen();

private:
    std::unique_ptr<Record> openRecord();

    // Members are destroyed in reverse order: the mock ends first, then the bus it is connected
    // to, and last the directory that holds the socket of the bus.
    QTemporaryDir runtime;
    Process bus;
    Process mock;
    QString address;
    RecordingFixture fixture;
    TestCaptureSystem captures;
};

void TestSleepInhibitor::initTestCase()
{
    captures.setDevices({{"Mic", {8000}, {1}}});
    fixture.settings.source = QStringLiteral("Mic");
    QVERIFY(runtime.isValid());
    // Forwards just the error output, so that standard output can still be read here for the
    // address.
    bus.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With --nofork the daemon stays the process started here, so killing that process ends it.
    // --print-address makes it write its address to standard output once it is listening.
    bus.process.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                       QStringLiteral("--address=unix:path=%1/bus").arg(runtime.path())});
    QVERIFY2(bus.process.waitForStarted(), "dbus-daemon is missing");
    // Data may arrive before the line is complete, so this waits until a whole line is there. If
    // the daemon exits or is silent for 30 seconds the loop ends as well, and the check of the
    // address below fails.
    while (!bus.process.canReadLine() && bus.process.waitForReadyRead(30000)) {
    }
    address = QString::fromUtf8(bus.process.readLine()).trimmed();
    QVERIFY2(address.startsWith(QLatin1String("unix:")), qPrintable(address));
    // Read once, when the program first uses the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
}

std::unique_ptr<Record> TestSleepInhibitor::openRecord()
{
    return std::make_unique<Record>(fixture.settings, captures.devices().named(fixture.settings.source),
                                    captures, fixture.api, fixture.counts);
}

void TestSleepInhibitor::withoutLogindTheWindowGoesOn()
{
    // Makes sure the bus itself is reachable, so that the warning expected below comes from the
    // absence of logind.
    QVERIFY(QDBusConnection::systemBus().isConnected());
    ModalWatcher watcher;
    // Has to stand before the window is opened. It keeps the warning out of the log and also fails
    // the test if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Floortaper: cannot keep the computer from sleeping")));
    auto dialog = openRecord();
    // Building the window is enough to start the recording, and the missing inhibitor must not
    // prevent that.
    QVERIFY(captures.lastCapture()->isStarted());
    dialog.reset();
    // Lets events still queued run, so a message box that came late would be noticed by the check
    // below.
    QCoreApplication::processEvents();
    QVERIFY(watcher.boxes.isEmpty());
}

void TestSleepInhibitor::heldWhileTheWindowIsOpen()
{
    mock.process.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With --system the mock connects to whatever bus this variable names, so it takes the logind
    // name on the private bus and not on the computer's own.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
    mock.process.setProcessEnvironment(environment);
    // The system's Python, which python3-dbusmock is installed for.
    mock.process.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                        QStringLiteral("--template"), QStringLiteral("logind")});
    QVERIFY2(mock.process.waitForStarted(), "python3 is missing");
    QDBusConnection system = QDBusConnection::systemBus();
    // waitForStarted() tells only that Python was launched. The mock takes its name on the bus
    // some time later, so this polls for it.
    QTRY_VERIFY_WITH_TIMEOUT(system.interface()->isServiceRegistered(logind), 30000);
    // Starting from an empty list means that the entry seen below was added by the window.
    QCOMPARE(inhibitors(system), QStringList());

    auto dialog = openRecord();
    // Compared at once, without retrying, so the window must have asked for its inhibitor by the
    // time it is built.
    QCOMPARE(inhibitors(system), QStringList{"sleep|Floortaper|Recording an evening|block"});
    dialog.reset();
    // A logind inhibitor lasts until its file descriptor is closed, and the other process notices
    // that in its own time, hence the retries here.
    QTRY_COMPARE_WITH_TIMEOUT(inhibitors(system), QStringList(), 10000);

    // A second window takes it again.
    dialog = openRecord();
    // The text of the entry was checked above, so the count is enough: one entry, not a second one
    // left from the first window.
    QCOMPARE(inhibitors(system).size(), 1);
    dialog.reset();
    QTRY_COMPARE_WITH_TIMEOUT(inhibitors(system), QStringList(), 10000);
}

QTEST_MAIN(TestSleepInhibitor)
#include "tst_sleepinhibitor.moc"
