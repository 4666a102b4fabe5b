// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/IniFile.h"

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QTextCodec>

namespace
{
// UTF-8 for Qt 5's settings, which hand the codec one UTF-16 unit at a time, and only those beyond ASCII: a character
// beyond the first 65536 (an emoji in a tag text) would reach a plain UTF-8 codec as two halves and be lost, so the
// first half is kept until the second comes. A half that anything else follows was alone (an escape in a hand-edited
// file gives one) and is left out: put in front of what follows, it would land in another text, even another key.
class SettingsUtf8 : public QTextCodec
{
public:
    QByteArray name() const override { return QByteArrayLiteral("Floortaper-Settings-UTF-8"); }
    int mibEnum() const override { return -0x46540; }

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override
    {
        return utf8->toUnicode(in, length, state);
    }
    QByteArray convertFromUnicode(const QChar *in, int length, ConverterState *) const override
    {
        QString text(in, length);
        if (!firstHalf.isNull() && !text.isEmpty() && text.at(0).isLowSurrogate())
            text.prepend(firstHalf);
        firstHalf = QChar();
        if (!text.isEmpty() && QChar(text.back()).isHighSurrogate()) {
            firstHalf = text.back();
            text.chop(1);
        }
        return text.toUtf8();
    }

private:
    QTextCodec *const utf8 = QTextCodec::codecForName("UTF-8");
    mutable QChar firstHalf;
};

QTextCodec *settingsCodec()
{
    // Codecs are registered with Qt for the whole run as they are made, and never deleted.
    static QTextCodec *const codec = new SettingsUtf8;
    return codec;
}
} // namespace
#endif

IniFile::IniFile(const QString &path) : QSettings(path, QSettings::IniFormat) { readWriteUtf8(); }

IniFile::IniFile(const QString &organization, const QString &application)
    : QSettings(QSettings::IniFormat, QSettings::UserScope, organization, application)
{
    readWriteUtf8();
}

void IniFile::readWriteUtf8()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    setIniCodec(settingsCodec());
#endif
}
