// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SESSIONFIXTURE_H
#define SESSIONFIXTURE_H

#include "record/RecordingSession.h"
#include "tests/support/RecordingFixture.h"

#include <QStringList>

#include <memory>

// A recording session on its own, without a recorder or a window, the texts of its warnings kept.
struct SessionFixture : RecordingFixture {
    std::unique_ptr<RecordingSession> open()
    {
        auto session = std::make_unique<RecordingSession>(settings, api, counts);
        QObject::connect(&session->numberedFiles(), &NumberedFiles::news, [this](const FaultNews &news) {
            if (news.warning && !news.warning->over)
                warnings << news.warning->text();
        });
        session->begin();
        return session;
    }

    QStringList warnings;
};

#endif
