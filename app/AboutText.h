// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ABOUTTEXT_H
#define ABOUTTEXT_H

#include "mp3/LameApi.h"

#include <QString>

// The rich text of the About box. Leaves out the LAME version and link when
// their entry points are not bound.
QString aboutText(const LameApi &api);

#endif
