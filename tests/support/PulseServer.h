// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PULSESERVER_H
#define PULSESERVER_H

// A private PulseAudio server for a test, started by tests/system/pulse-session.sh; its address is put into the
// test's environment, where libpulse and Qt 6's audio find it.
#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs a program to its end within 20 s; true when it exits with 0.
inline bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// The private server, with a null sink "caller" and two tone sources, "hall" (the caller's microphone) and
// "other" (the laptop's own).
struct PulseServer {
    static QString script() { return QStringLiteral(FLOORTAPER_SOURCE_DIR "/tests/system/pulse-session.sh"); }

    QTemporaryDir dir;

    bool start()
    {
        QByteArray exports;
        if (!run(QStringLiteral("bash"), {script(), QStringLiteral("start"), dir.path(), QStringLiteral("caller")},
                 &exports))
            return false;
        for (const char *name : {"PULSE_SERVER", "PULSE_CLIENTCONFIG"}) {
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("%1=(\\S+)").arg(QLatin1String(name))).match(exports);
            if (!match.hasMatch())
                return false;
            qputenv(name, match.captured(1).toUtf8());
        }
        return load(QStringLiteral("hall"), 500) && load(QStringLiteral("other"), 1000);
    }

    bool stop() { return run(QStringLiteral("bash"), {script(), QStringLiteral("stop"), dir.path()}); }

    static bool load(const QString &source, int frequency)
    {
        return run(QStringLiteral("pactl"), {QStringLiteral("load-module"), QStringLiteral("module-sine-source"),
                                             "source_name=" + source, "frequency=" + QString::number(frequency)});
    }

    static bool unload(const QString &source)
    {
        QByteArray modules;
        if (!run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules")},
                 &modules))
            return false;
        for (const QByteArray &line : modules.split('\n')) {
            if (line.contains("source_name=" + source.toUtf8() + ' ') ||
                line.endsWith("source_name=" + source.toUtf8()))
                return run(QStringLiteral("pactl"), {QStringLiteral("unload-module"), line.split('\t').value(0)});
        }
        return false;
    }
};

#endif
