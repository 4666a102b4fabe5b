// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/AllocationCounter.h"

qint64 allocationCount() { return -1; }
