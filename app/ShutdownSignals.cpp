// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ShutdownSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

const int shutdownSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler has nothing but globals to reach its pipe through.
int writeEnd = -1;

void wake(int)
{
    // The interrupted code may be about to read errno, which write() can change.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

ShutdownSignals::ShutdownSignals(QObject *parent) : QObject(parent)
{
    // Non-blocking on both ends: a full pipe cannot hang the handler, and quit() can read until
    // the pipe is empty.
    if (::pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("Floortaper: no pipe for the shutdown signals; they end the program without finishing the file");
        return;
    }
    writeEnd = pipe[1];
    notifier = new QSocketNotifier(pipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &ShutdownSignals::quit);
    struct sigaction action = {};
    action.sa_handler = wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : shutdownSignals)
        sigaction(signal, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals()
{
    if (!notifier)
        return;
    for (int signal : shutdownSignals)
        std::signal(signal, SIG_DFL);
    writeEnd = -1;
    ::close(pipe[0]);
    ::close(pipe[1]);
}

void ShutdownSignals::quit()
{
    char bytes[16];
    while (::read(pipe[0], bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::exit(0);
}
