// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/SleepInhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

namespace
{

// logind answers at once; a bus that hangs must not hold up the Record window for long.
constexpr int replyTimeoutMs = 5000;

} // namespace

SleepInhibitor::SleepInhibitor()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    // In Inhibit's order: what, who, why and mode.
    call << QStringLiteral("sleep") << QStringLiteral("Floortaper") << QStringLiteral("Recording an evening")
         << QStringLiteral("block");
    const QDBusReply<QDBusUnixFileDescriptor> reply =
        QDBusConnection::systemBus().call(call, QDBus::Block, replyTimeoutMs);
    if (reply.isValid()) {
        // QDBusUnixFileDescriptor closes its own duplicate when destroyed, so the lock ends with
        // this object without a written destructor.
        descriptor = reply.value();
        return;
    }
    qWarning("Floortaper: cannot keep the computer from sleeping while recording (%s)",
             qPrintable(reply.error().message()));
}
