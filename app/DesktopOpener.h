// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef DESKTOPOPENER_H
#define DESKTOPOPENER_H

#include <QObject>
#include <QString>
#include <QUrl>

// Opens a page or a folder with the desktop's opener, run as a process of its own, and says when that failed: the
// opener could not be started, or it ended with an error. QDesktopServices cannot: it counts an opener started as
// a page shown. The opener may run until the browser it started is closed, so nothing here waits for it.
class DesktopOpener : public QObject
{
    Q_OBJECT

public:
    // program: the opener, found on PATH; it is given the URL as its one argument.
    explicit DesktopOpener(const QString &program = QStringLiteral("xdg-open"), QObject *parent = nullptr);
    // Openers still running are ended (what they opened stays open); what they would have said is not wanted now.
    ~DesktopOpener() override;

    void open(const QUrl &url);
    // How many openers have not ended yet.
    int running() const;

signals:
    void failed(const QUrl &url);

private:
    const QString opener;
};

#endif
