// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/FileWriter.h"

#include "mp3/FileWrites.h"
#include "mp3/InfoFrame.h"
#include "mp3/TitleTag.h"
#include "record/MarksFile.h"

#include <QFileInfo>

#include <cstring>

namespace
{

qint64 milliseconds(qint64 frames, int rate) { return (frames * 1000 + rate / 2) / rate; }

} // namespace

void FileWriter::open(Opening opening)
{
    file = std::move(opening.file);
    id3v2 = opening.tag;
    rate = qMax(opening.rate, 1);
    marksPath = marksFileName(file->fileName());
    marks.clear();
    marksFileBroken = false;
    failing = false;
    lastFrame = lastDropped = refused = unsyncedFrames = 0;
    // A file made and then cut by a power failure is still there, to be mended, and named by the note.
    syncFolder(QFileInfo(file->fileName()).absolutePath());
    note.write(file->fileName(), opening.texts, opening.track);
}

void FileWriter::write(const char *bytes, qint64 size, qint64 frame, qint64 dropped)
{
    if (!file)
        return;
    const qint64 end = placeOf(lastFrame, lastDropped);
    const qint64 covered = qMax<qint64>(0, (frame - lastFrame) - (dropped - lastDropped));
    lastFrame = frame;
    lastDropped = dropped;
    // The file begins with its tag, also where a full disk refused the tag when it first came.
    const bool tagFirst = !id3v2.isEmpty() && file->pos() == 0 &&
                          !(size == id3v2.size() && std::memcmp(bytes, id3v2.constData(), size_t(size)) == 0);
    const bool tagged = !tagFirst || writeWhole(*file, id3v2.constData(), id3v2.size());
    if (!tagged || !writeWhole(*file, bytes, size)) {
        refused += covered;
        refusedAt(end);
        return;
    }
    unsyncedFrames += covered;
    if (failing) {
        failing = false;
        news << News{News::Kind::WritesBack, file->fileName()};
        place(end, QStringLiteral("Saving again"));
    }
    if (marksFileBroken)
        writeMarksFile(true);
}

void FileWriter::refusedAt(qint64 end)
{
    if (failing)
        return;
    failing = true;
    news << News{News::Kind::WritesFailed, file->fileName()};
    place(end, QStringLiteral("Disk full"));
}

void FileWriter::mark(qint64 frame, qint64 dropped, const QString &text)
{
    if (file)
        place(placeOf(frame, dropped), text);
}

void FileWriter::retag(const QByteArray &tag)
{
    if (file && file->pos() == 0)
        id3v2 = tag;
}

void FileWriter::title(const QString &path, const QString &text)
{
    if (file && file->fileName() == path) {
        const QByteArray retitled = withTitle(id3v2, text);
        if (!retitled.isEmpty()) {
            id3v2 = retitled;
            titled = text;
            return;
        }
    } else if (writeTitle(path, text)) {
        return;
    }
    news << News{News::Kind::TitleFailed, path};
}

void FileWriter::place(qint64 frame, const QString &text)
{
    marks << Placed{qMax<qint64>(0, frame), text};
    if (!marksFileBroken)
        writeMarksFile(marks.size() == 1);
}

// The first mark starts the file afresh, as does a file written in full once the disk takes writes again.
void FileWriter::writeMarksFile(bool whole)
{
    QByteArray lines;
    for (auto mark = whole ? marks.cbegin() : marks.cend() - 1; mark != marks.cend(); ++mark)
        lines += marksLine(mark->frame, rate, mark->text);
    const bool written = appendMark(marksPath, lines, whole);
    if (!written && !marksFileBroken)
        news << News{News::Kind::MarksFileFailed, marksPath};
    marksFileBroken = !written;
}

void FileWriter::close(const QByteArray &tag, const QByteArray &info, qint64 frame, qint64 dropped, bool removed)
{
    if (!file)
        return;
    if (!removed) {
        // Before the ID3v1 tag: the frames end the file while they are read again.
        if (!info.isEmpty() && file->pos() > id3v2.size())
            writeInfoFrame(*file, id3v2.size(), info);
        // The file ends with a whole frame even after a failed write, so the tag is tried on a full disk too:
        // there may be room for its 128 bytes, and a tag that does not fit is cut back like a frame.
        const qint64 end = placeOf(frame, dropped);
        const QByteArray id3v1 = titled && !tag.isEmpty() ? withId3v1Title(tag, *titled) : tag;
        if (!id3v1.isEmpty() && file->pos() > 0 && !writeWhole(*file, id3v1.constData(), id3v1.size()))
            refusedAt(end);
        if (!marks.isEmpty() && file->pos() > 0) {
            QVector<Mark> chapters;
            for (const Placed &placed : qAsConst(marks))
                chapters << Mark{milliseconds(placed.frame, rate), placed.text};
            writeChapters(*file, id3v2, chapters, milliseconds(end, rate));
        } else if (titled && file->pos() > 0) {
            // The tag at the front was written with the title the file had then.
            writeOver(*file, 0, id3v2);
        }
        if (marksFileBroken)
            writeMarksFile(true);
        syncToDisk(*file);
    }
    file->close();
    note.remove();
    // A file the disk took nothing of goes, and with it the marks of a recording that got no sound.
    if (!removed && file->size() == 0)
        file->remove();
    if (!marks.isEmpty() && (removed || !file->exists()))
        QFile::remove(marksPath);
    file.reset();
    titled.reset();
}

void FileWriter::syncIfDue()
{
    if (!file || unsyncedFrames < rate)
        return;
    syncToDisk(*file);
    unsyncedFrames = 0;
}
