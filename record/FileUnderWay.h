// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef FILEUNDERWAY_H
#define FILEUNDERWAY_H

#include <QString>

// What the fault watches need of the file the session records into, as it stands after a batch.
struct FileUnderWay {
    bool recording = false;
    qint64 frame = 0; // on the recording clock: frames recorded into the file so far
    QString fileName;
};

#endif
