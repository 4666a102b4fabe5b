// SPDX-License-Identifier: GPL-3.0-or-later
// Helper for the system tests, run from their scripts:
//   system_probe inputs            the capture devices as the program lists them: name, tab, description
//   system_probe settings FILE     every key of an INI settings file with its value, as the program reads it
//   system_probe texts A B C       saves these Artist, Album and Comment texts as the main window does on closing
//   system_probe close WINDOW      asks a window to close, as a window manager's close button does
#include "capture/HostCaptureSystem.h"
#include "settings/IniFile.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace
{

// One line, in UTF-8 whatever the locale, as the scripts read it.
void printLine(const QString &line)
{
    const QByteArray utf8 = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(utf8.constData(), 1, utf8.size(), stdout);
}

int printInputs()
{
    for (const CaptureDevice &device : HostCaptureSystem().devices())
        printLine(device.name + QLatin1Char('\t') + device.description);
    return 0;
}

int printSettings(const QString &file)
{
    const IniFile settings(file);
    QStringList keys = settings.allKeys();
    keys.sort();
    for (const QString &key : keys)
        printLine(key + QLatin1Char('=') + settings.value(key).toString());
    return settings.status() == QSettings::NoError ? 0 : 1;
}

int saveTexts(const QString &artist, const QString &album, const QString &comment)
{
    SettingsValues values = loadSettings();
    values.artist = artist;
    values.album = album;
    values.comment = comment;
    saveSettings(values, SettingsGroup::Window);
    return 0;
}

// Sends the WM_DELETE_WINDOW request that a window manager's close button sends; the toolkit then closes the
// window the normal way.
int closeWindow(const char *windowId)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::strtoul(windowId, nullptr, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args[1] == "inputs")
        return printInputs();
    if (args.size() == 3 && args[1] == "settings")
        return printSettings(args[2]);
    if (args.size() == 5 && args[1] == "texts")
        return saveTexts(args[2], args[3], args[4]);
    if (args.size() == 3 && args[1] == "close")
        return closeWindow(argv[2]);
    QTextStream(stderr) << "usage: system_probe inputs | settings FILE | texts ARTIST ALBUM COMMENT | close WINDOW\n";
    return 2;
}
