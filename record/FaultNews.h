// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef FAULTNEWS_H
#define FAULTNEWS_H

#include "record/Warning.h"

#include <optional>

// What a fault watch has to tell of what it was given: a mark for the file being recorded, a warning, and whether
// what the window shows of the fault changed. The recorder puts the mark into the file and passes the rest on.
// Empty, as after nearly every batch, it holds nothing on the heap.
struct FaultNews {
    // In English whatever the window's language: the marks file and the chapters are read later, by sound editors,
    // players and the evening's list of a run in another language alike.
    QString mark;                    // none when empty
    std::optional<qint64> markFrame; // where in the sound of the file; none: where it stands now
    std::optional<Warning> warning;
    bool changed = false;
};

#endif
