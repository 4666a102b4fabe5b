// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KILLEDTAGS_H
#define KILLEDTAGS_H

#include "mp3/Id3v1Tag.h"

// The tag texts killedrecorder records with, and tst_killed finds again after the restart.
inline TagTexts killedTags()
{
    return {QStringLiteral("\u0141ukasz & \u4f50\u85e4"), QString::fromUtf8("\u0110or\u0111e's Hall \xf0\x9f\x8e\x89"),
            QStringLiteral("Plus, second tip, the one with the long comment"), QStringLiteral("2026")};
}

#endif
