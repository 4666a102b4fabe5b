#ifndef PULSECLIENT_H
#define PULSECLIENT_H

#include <QByteArray>

// Who records, as the desktop's sound settings show it beside the program's streams: the name of its desktop entry
// and of its icon. Empty leaves them to libpulse.
struct PulseClient {
    QByteArray applicationId;
    QByteArray iconName;
};

#endif
