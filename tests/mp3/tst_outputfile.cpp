// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/FileNames.h"
#include "mp3/Id3v1Tag.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestOutputFile : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void nextFreeNameSkipsExistingFiles();
    void baseNamesThatMakeNoFileName_data();
    void baseNamesThatMakeNoFileName();
    void tagLayout_data();
    void tagLayout();
    void tagTrackWrapsAt256();
};

void TestOutputFile::names_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");

    // The number is padded to three digits at least; 1000 below simply grows to four.
    QTest::newRow("first") << "/f"
                           << "B" << 1 << "/f/B001.mp3";
    QTest::newRow("two digits") << "/f"
                                << "B" << 42 << "/f/B042.mp3";
    QTest::newRow("three digits") << "/f"
                                  << "B" << 999 << "/f/B999.mp3";
    QTest::newRow("four digits") << "/f"
                                 << "B" << 1000 << "/f/B1000.mp3";
    // The slash is put in whatever the folder is, so an empty folder gives a path at the root, and
    // one that ends in a slash gets a second.
    QTest::newRow("no folder") << ""
                               << "B" << 3 << "/B003.mp3";
    QTest::newRow("no base name") << "/f"
                                  << "" << 7 << "/f/007.mp3";
    QTest::newRow("trailing slash kept") << "/f/"
                                         << "B" << 1 << "/f//B001.mp3";
    // Folder and base name come from the user. If the name were built by chained QString::arg()
    // calls, the %1 and %2 in them would be taken for places to fill.
    QTest::newRow("percent signs stay text") << "/x%3y"
                                             << "a%1%2" << 5 << "/x%3y/a%1%2005.mp3";
}

void TestOutputFile::names()
{
    QFETCH(QString, folder);
    QFETCH(QString, base);
    QFETCH(int, number);
    QTEST(outputFileName(folder, base, number), "name");
}

void TestOutputFile::nextFreeNameSkipsExistingFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. C001
    // has another base name and must not count.
    for (const char *existing : {"B001.mp3", "B002.mp3", "B004.mp3", "B999.mp3", "C001.mp3"})
        QVERIFY(QFile(folder + "/" + existing).open(QIODevice::WriteOnly));

    // The search begins after the number passed in and leaves the number found there. From 0 it
    // passes 1 and 2 and stops at 3; from 3 it passes 4 and stops at 5, although B003 was never
    // created.
    int number = 0;
    QCOMPARE(nextFreeOutputFileName(folder, "B", number), folder + "/B003.mp3");
    QCOMPARE(number, 3);
    QCOMPARE(nextFreeOutputFileName(folder, "B", number), folder + "/B005.mp3");
    QCOMPARE(number, 5);

    // Crosses from three digits to four: 998 is free, 999 is taken, so the second call gives 1000.
    number = 997;
    QCOMPARE(nextFreeOutputFileName(folder, "B", number), folder + "/B998.mp3");
    QCOMPARE(nextFreeOutputFileName(folder, "B", number), folder + "/B1000.mp3");
    QCOMPARE(number, 1000);
}

void TestOutputFile::baseNamesThatMakeNoFileName_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("problem");

    const QString separator = QStringLiteral("No / \\ or .. in a file name");
    const QString spaces = QStringLiteral("Type a name, not only spaces");
    const QString tooLong = QStringLiteral("Too long for a file name");
    QTest::newRow("plain") << "spring-fling-" << QString();
    QTest::newRow("empty: plain numbers") << "" << QString();
    QTest::newRow("spaces and dots inside") << " spring fling. 2025 " << QString();
    QTest::newRow("parent folder") << "../escape-" << separator;
    QTest::newRow("sub-folder") << "tonight/call-" << separator;
    QTest::newRow("backslash") << "tonight\\call-" << separator;
    QTest::newRow("dot dot") << ".." << separator;
    QTest::newRow("only spaces") << "   " << spaces;
    // With "001.mp3" the name has 255 bytes, the most a file system takes; the marks file's ".txt" as many.
    QTest::newRow("248 bytes") << QString(248, 'a') << QString();
    QTest::newRow("249 bytes") << QString(249, 'a') << tooLong;
    QTest::newRow("124 letters of two bytes") << QString(124, QChar(0xe9)) << QString();
    QTest::newRow("125 letters of two bytes") << QString(125, QChar(0xe9)) << tooLong;
    QTest::newRow("62 signs of four bytes") << QString::fromUtf8("\xf0\x9f\x8e\xbb").repeated(62) << QString();
    QTest::newRow("300 characters") << QString(300, 'x') << tooLong;
}

// What is refused is said in a few words; what is taken makes both files of a recording on a real file system.
void TestOutputFile::baseNamesThatMakeNoFileName()
{
    QFETCH(QString, base);
    QFETCH(QString, problem);
    QCOMPARE(baseNameProblem(base), problem);

    // A name that would leave the folder is never tried.
    if (!problem.isEmpty() && problem != QLatin1String("Too long for a file name"))
        return;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString recording = outputFileName(dir.path(), base, 1);
    const QString marks = recording.chopped(4) + QStringLiteral(".txt");
    QCOMPARE(QFile(recording).open(QIODevice::WriteOnly) && QFile(marks).open(QIODevice::WriteOnly), problem.isEmpty());
}

void TestOutputFile::tagLayout_data()
{
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("album");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("track");
    QTest::addColumn<QByteArray>("expected"); // bytes 3..127

    // Fills a text up with zero bytes to its field's width; the text must not be longer than that.
    auto field = [](const QByteArray &text, int width) { return text + QByteArray(width - text.size(), '\0'); };
    const QByteArray title(30, '\0');

    // 30 + 30 + 30 + 4 + 28 + 3 = 125 bytes, which with "TAG" makes 128. The last three are the
    // zero that marks ID3v1.1, the track and the genre byte 255. The title stays empty in each
    // row.
    QTest::newRow("all texts") << "Ann Caller"
                               << "Spring Fling"
                               << "Plus"
                               << "2024" << 1
                               << title + field("Ann Caller", 30) + field("Spring Fling", 30) + "2024" +
                                      field("Plus", 28) + QByteArray("\0\x01\xff", 3);
    // The 29 zeros are the empty comment of 28 bytes and the marker byte before the track.
    QTest::newRow("only the year") << ""
                                   << ""
                                   << ""
                                   << "2024" << 1
                                   << title + QByteArray(60, '\0') + "2024" + QByteArray(29, '\0') +
                                          QByteArray("\x01\xff", 2);
    QTest::newRow("two-character year") << ""
                                        << ""
                                        << ""
                                        << "24" << 2
                                        << title + QByteArray(60, '\0') + field("24", 4) + QByteArray(29, '\0') +
                                               QByteArray("\x02\xff", 2);
    QTest::newRow("full widths") << QString(30, 'a') << QString(30, 'b') << QString(28, 'c') << "1999" << 255
                                 << title + QByteArray(30, 'a') + QByteArray(30, 'b') + "1999" + QByteArray(28, 'c') +
                                        QByteArray("\0\xff\xff", 3);
    // Each text is one character too long for its field. The cut must keep the next field in its
    // place.
    QTest::newRow("longer texts are cut") << QString(31, 'a') << "" << QString(29, 'c') << "20245" << 3
                                          << title + QByteArray(30, 'a') + QByteArray(30, '\0') + "2024" +
                                                 QByteArray(28, 'c') + QByteArray("\0\x03\xff", 3);
    // The accented letter becomes the single Latin-1 byte e9, while the euro sign, which Latin-1
    // lacks, becomes a question mark. The 63 zeros are album, year, comment and marker: 30 + 4 +
    // 28 + 1.
    QTest::newRow("Latin-1 and beyond") << QString::fromUtf8("Jos\xc3\xa9 \xe2\x82\xac") << ""
                                        << ""
                                        << "" << 4
                                        << title + field("Jos\xe9 ?", 30) + QByteArray(63, '\0') +
                                               QByteArray("\x04\xff", 2);
}

void TestOutputFile::tagLayout()
{
    QFETCH(QString, artist);
    QFETCH(QString, album);
    QFETCH(QString, comment);
    QFETCH(QString, year);
    QFETCH(int, track);
    QFETCH(QByteArray, expected);

    const QByteArray tag = id3v1Tag({artist, album, comment, year}, track);
    QCOMPARE(tag.size(), 128);
    QCOMPARE(tag.left(3), QByteArray("TAG"));
    // Hex with spaces, so that a failure shows which byte differs.
    QCOMPARE(tag.mid(3).toHex(' '), expected.toHex(' '));
}

// The track has one byte, at offset 126, so 256 gives 0, 257 gives 1 and 1000 gives 232. The casts
// to quint8 are needed because at() returns a char, which may be signed and would make 232
// negative.
void TestOutputFile::tagTrackWrapsAt256()
{
    const TagTexts texts{"", "", "", "2024"};
    QCOMPARE(quint8(id3v1Tag(texts, 256).at(126)), quint8(0));
    QCOMPARE(quint8(id3v1Tag(texts, 257).at(126)), quint8(1));
    QCOMPARE(quint8(id3v1Tag(texts, 1000).at(126)), quint8(1000 % 256));
    QVERIFY(TagTexts{}.isEmpty());
    QVERIFY(!texts.isEmpty());
    // One filled text of the four, whichever it is, should be enough for a tag.
    QVERIFY(!(TagTexts{"", "", "x", ""}.isEmpty()));
}

QTEST_APPLESS_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
