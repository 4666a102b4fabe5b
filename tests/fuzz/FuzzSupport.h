// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// A promise of the reader that an input broke: libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition) ((condition) ? void() : fuzzFailed(#condition, __FILE__, __LINE__))

[[noreturn]] inline void fuzzFailed(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, condition);
    std::abort();
}

// Frames of MPEG-1 Layer III, 32 kbit/s at 32 kHz (144 bytes each), with silence for audio.
inline QByteArray frames(int count)
{
    QByteArray frame(144, '\0');
    frame[0] = char(0xff);
    frame[1] = char(0xfb);
    frame[2] = char(0x18);
    frame[3] = char(0xc4);
    return frame.repeated(count);
}

// A fresh folder for each input, removed after it: nothing one input leaves reaches the next, not even through
// Qt's cache of settings files, which is kept by path.
class InputFolder
{
public:
    InputFolder() : dir(base().filePath(QString::number(++count()))) { FUZZ_CHECK(QDir().mkpath(dir.path())); }
    ~InputFolder() { dir.removeRecursively(); }
    InputFolder(const InputFolder &) = delete;
    InputFolder &operator=(const InputFolder &) = delete;

    QString path() const { return dir.path(); }
    QString filePath(const QString &name) const { return dir.filePath(name); }
    QStringList entries() const { return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

private:
    static QDir base()
    {
        static QTemporaryDir folder;
        FUZZ_CHECK(folder.isValid());
        return QDir(folder.path());
    }
    static int &count()
    {
        static int made = 0;
        return made;
    }

    QDir dir;
};

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

#endif
