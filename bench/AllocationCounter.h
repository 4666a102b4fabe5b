// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ALLOCATIONCOUNTER_H
#define ALLOCATIONCOUNTER_H

#include <QtGlobal>

// Heap blocks requested through malloc, calloc and realloc by anything in this
// process (Qt, the encoder and operator new included) since it started; -1 when
// the count is not kept (sanitizer builds bring their own allocator).
qint64 allocationCount();

#endif
