// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CAPTURETIMING_H
#define CAPTURETIMING_H

// When QtCapture takes its input for lost, and how often it looks for a lost device.
struct CaptureTiming {
    int silenceMs = 2000; // a healthy input delivers a batch every 10 to 100 ms
    int retryMs = 1000;   // how often a lost device is looked for
};

#endif
