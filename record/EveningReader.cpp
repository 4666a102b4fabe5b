// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/EveningReader.h"

#include <QThread>

EveningReader::EveningReader(QObject *parent) : QObject(parent) {}

EveningReader::~EveningReader()
{
    if (!thread)
        return;
    thread->wait();
    delete thread;
}

void EveningReader::read(const QString &inFolder, const QString &named)
{
    folder = inFolder;
    fileName = named;
    if (thread)
        again = true;
    else
        start();
}

void EveningReader::start()
{
    again = false;
    thread = QThread::create([this, inFolder = folder, named = fileName] { result = readEvening(inFolder, named); });
    connect(thread, &QThread::finished, this, &EveningReader::finished);
    thread->start();
}

void EveningReader::finished()
{
    thread->deleteLater();
    thread = nullptr;
    emit listRead(std::exchange(result, {}));
    if (again)
        start();
}
