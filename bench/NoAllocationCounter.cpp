/*
 * Reports -1 as the count and replaces no allocation function.
 */
#include "bench/AllocationCounter.h"

qint64 allocationCount() { return -1; }
