// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/LevelMeter.h"

#include <QtTest>

#include <cmath>

namespace
{

// What the meter published over every feed, as the recording session sees it.
struct Published {
    int metered = 0;     // frames metered so far
    QVector<int> frames; // number of the frame that published, counted from 1 over every feed
    QVector<int> values; // the trigger value it handed over
};

QVector<qint16> repeated(const QVector<qint16> &pattern, int times)
{
    QVector<qint16> samples;
    for (int i = 0; i < times; ++i)
        samples << pattern;
    return samples;
}

QVector<qint16> ramp(int count)
{
    QVector<qint16> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = qint16(i - count / 2);
    return samples;
}

// A square wave between the extremes, period frames long.
QVector<qint16> square(int frames, int period)
{
    QVector<qint16> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = (i / (period / 2)) % 2 ? -32768 : 32767;
    return samples;
}

// Meters one batch the way RecordingSession::processSamples does: a step at a time,
// each ending with a VU publication or with the batch.
MeterDisplay feed(LevelMeter &meter, const QVector<qint16> &samples, int channels, Published &published)
{
    if (!meter.accepts(channels))
        return {};
    const int frames = samples.size() / channels;
    int done = 0;
    while (done < frames) {
        const int remaining = frames - done;
        const MeterStep step = meter.meterFrames(samples.constData() + done * channels, remaining, channels);
        // A step ends at a publication or with the batch; anything else would skip or repeat frames.
        if (step.frames <= 0 || step.frames > remaining || (!step.published && step.frames != remaining)) {
            QTest::qFail(qPrintable(QStringLiteral("a step of %1 frames with %2 left").arg(step.frames).arg(remaining)),
                         __FILE__, __LINE__);
            break;
        }
        done += step.frames;
        if (step.published) {
            published.frames << published.metered + done;
            published.values << step.triggerValue;
        }
    }
    published.metered += frames;
    return meter.takeDisplay(channels == 2);
}

} // namespace

class TestLevelMeter : public QObject
{
    Q_OBJECT

private slots:
    void soundLevelScale_data();
    void soundLevelScale();
    void parameters_data();
    void parameters();
    void publications();
    void displayShowsLastVuAndLargestPeak();
    void clippingShowsAFullBar();
    void stereoReadoutFollowsLouderChannel();
    void constantInputDecays();
    void unusableInputIsIgnored_data();
    void unusableInputIsIgnored();
    void loudInputStaysInRange_data();
    void loudInputStaysInRange();
    void countsGoOnInTheNextMeter();
    void reciprocalDivisionIsExact();
};

void TestLevelMeter::parameters_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<QVector<int>>("expected"); // hpGain, hpDivisor, vuScale, vuPeriod, peakInterval
    QTest::addColumn<bool>("usable");

    QTest::newRow("8000") << 8000 << QVector<int>{63, 64, 32, 25, 4000} << true;
    QTest::newRow("11025") << 11025 << QVector<int>{87, 88, 44, 34, 5512} << true;
    QTest::newRow("16000") << 16000 << QVector<int>{127, 128, 65, 50, 8000} << true;
    QTest::newRow("22050") << 22050 << QVector<int>{175, 176, 89, 68, 11025} << true;
    QTest::newRow("32000") << 32000 << QVector<int>{254, 255, 130, 100, 16000} << true;
    QTest::newRow("44100") << 44100 << QVector<int>{350, 351, 179, 137, 22050} << true;
    QTest::newRow("48000") << 48000 << QVector<int>{381, 382, 195, 150, 24000} << true;
    QTest::newRow("96000") << 96000 << QVector<int>{763, 764, 390, 300, 48000} << true;
    QTest::newRow("lowest usable") << 320 << QVector<int>{2, 3, 1, 1, 160} << true;
    QTest::newRow("no VU period") << 319 << QVector<int>{2, 3, 1, 0, 159} << false;
    QTest::newRow("no VU scale") << 200 << QVector<int>{1, 2, 0, 0, 100} << false;
    QTest::newRow("zero") << 0 << QVector<int>{0, 1, 0, 0, 0} << false;
    QTest::newRow("negative") << -44100 << QVector<int>{-350, -349, -179, -137, -22050} << false;
    QTest::newRow("highest usable") << 1000000 << QVector<int>{7957, 7958, 4062, 3125, 500000} << true;
    QTest::newRow("too high") << 1000001 << QVector<int>{7957, 7958, 4062, 3125, 500000} << false;
}

void TestLevelMeter::parameters()
{
    QFETCH(int, rate);
    QFETCH(QVector<int>, expected);
    const MeterParameters p = meterParameters(rate);
    QCOMPARE((QVector<int>{p.hpGain, p.hpDivisor, p.vuScale, p.vuPeriod, p.peakInterval}), expected);
    QTEST(p.usable, "usable");
    if (rate > 0)
        QCOMPARE(p.vuScale, 13 * rate / 3200);
}

void TestLevelMeter::publications()
{
    MeterCounts counts;
    LevelMeter meter(counts);
    meter.reset(44100);
    Published published;
    QVector<int> vuBatches;
    QVector<int> peakBatches;
    const QVector<qint16> batch = ramp(1000);
    for (int i = 0; i < 45; ++i) {
        const MeterDisplay display = feed(meter, batch, 1, published);
        if (display.vuChanged)
            vuBatches << i;
        if (display.peakChanged)
            peakBatches << i;
    }
    // A publication every 16 * 137 frames, a peak every 22050 frames.
    QCOMPARE(published.frames.mid(0, 3), (QVector<int>{2192, 4384, 6576}));
    QCOMPARE(published.frames.size(), 45000 / 2192);
    QCOMPARE(vuBatches.mid(0, 3), (QVector<int>{2, 4, 6}));
    QCOMPARE(peakBatches, (QVector<int>{22, 44}));
}

void TestLevelMeter::displayShowsLastVuAndLargestPeak()
{
    MeterCounts counts;
    LevelMeter meter(counts);
    meter.reset(8000); // a VU every 400 frames, a peak every 4000
    Published published;

    QCOMPARE(feed(meter, QVector<qint16>(399), 1, published).vuChanged, false);
    MeterDisplay display = feed(meter, QVector<qint16>(1), 1, published);
    QVERIFY(display.vuChanged);
    QVERIFY(!display.peakChanged);
    QCOMPARE(display.vuLeft, 0);
    QCOMPARE(display.soundLevel, 0);

    // One batch completes a loud peak window, then a quiet one: the loud peak shows.
    display = feed(meter, repeated({0, 8000}, 1800) + repeated({0, 2000}, 2000), 1, published);
    QVERIFY(display.peakChanged);
    QVERIFY2(display.peakLeft > 7000 && display.peakLeft <= 8000, qPrintable(QString::number(display.peakLeft)));
    QCOMPARE(display.peak, display.peakLeft);
    QCOMPARE(published.frames.size(), 1 + 19);

    // Ten loud publications, then ten quiet ones: every one was handed over, the last one shows.
    display = feed(meter, repeated({0, 8000}, 2000) + QVector<qint16>(4000), 1, published);
    const int loudVu = published.values.at(published.values.size() - 11) / 32;
    QVERIFY2(loudVu > 1000, qPrintable(QString::number(loudVu)));
    QVERIFY(display.vuChanged);
    QCOMPARE(display.vuLeft, published.values.last() / 32);
    QVERIFY(display.vuLeft < loudVu / 100);

    display = feed(meter, QVector<qint16>(100), 1, published);
    QVERIFY(!display.vuChanged);
    QVERIFY(!display.peakChanged);
}

void TestLevelMeter::clippingShowsAFullBar()
{
    MeterCounts counts;
    LevelMeter meter(counts);
    meter.reset(8000);
    Published published;
    // A full-scale step after a steady stretch: the filter output reaches about twice full scale.
    MeterDisplay display = feed(meter, square(8000, 4000), 1, published);
    QVERIFY(display.peakChanged);
    QVERIFY2(display.peak > 60000, qPrintable(QString::number(display.peak)));
    QCOMPARE(display.peakLeft, MeterDisplay::fullScale);
    // A full-scale square wave: a mean magnitude of about full scale, twice what the VU bar can show.
    display = feed(meter, square(8000, 4), 1, published);
    QVERIFY(display.vuChanged);
    QCOMPARE(display.vuLeft, MeterDisplay::fullScale);
    QVERIFY2(display.soundLevel > 390, qPrintable(QString::number(display.soundLevel)));
}

void TestLevelMeter::stereoReadoutFollowsLouderChannel()
{
    MeterCounts counts;
    LevelMeter meter(counts);
    meter.reset(16000);
    Published published;
    QVector<qint16> quietLeft;
    QVector<qint16> quietRight;
    for (int i = 0; i < 8000; ++i) {
        const qint16 loud = i % 2 ? 4000 : -4000;
        const qint16 soft = i % 2 ? 400 : -400;
        quietLeft << soft << loud;
        quietRight << loud << soft;
    }
    const MeterDisplay a = feed(meter, quietLeft, 2, published);
    QVERIFY(a.vuRight > 5 * a.vuLeft);
    QCOMPARE(a.soundLevel, published.values.last() * 200 / 65 / 32768);
    meter.reset(16000);
    const MeterDisplay b = feed(meter, quietRight, 2, published);
    QVERIFY(b.vuLeft > 5 * b.vuRight);
    QCOMPARE(b.soundLevel, a.soundLevel);
    QVERIFY(a.soundLevel > 0);
    QCOMPARE(b.peak, qMax(b.peakLeft, b.peakRight));
}

void TestLevelMeter::constantInputDecays()
{
    MeterCounts counts;
    LevelMeter meter(counts);
    meter.reset(8000);
    Published published;
    MeterDisplay display = feed(meter, QVector<qint16>(4000, 10000), 1, published);
    QVERIFY2(display.peakLeft >= 9800, qPrintable(QString::number(display.peakLeft)));
    display = feed(meter, QVector<qint16>(8000, 10000), 1, published);
    QCOMPARE(display.peakLeft, 0);
    QVERIFY(display.vuLeft <= 1); // what the integrator's truncation leaves
}

void TestLevelMeter::unusableInputIsIgnored_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");

    QTest::newRow("rate 0") << 0 << 2;
    QTest::newRow("rate 200") << 200 << 1;
    QTest::newRow("rate 319") << 319 << 2;
    QTest::newRow("negative rate") << -8000 << 1;
    QTest::newRow("huge rate") << 2000000000 << 2;
    QTest::newRow("no channels") << 8000 << 0;
    QTest::newRow("three channels") << 8000 << 3;
    QTest::newRow("negative channels") << 8000 << -1;
}

void TestLevelMeter::unusableInputIsIgnored()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    MeterCounts counts;
    LevelMeter meter(counts);
    meter.reset(rate);
    Published published;
    QVERIFY(!meter.accepts(channels));
    // The meter itself passes over such frames, in one step and without publishing.
    const QVector<qint16> samples = square(6000, 10);
    for (int i = 0; i < 10; ++i) {
        const MeterStep step = meter.meterFrames(samples.constData(), 2000, channels);
        QCOMPARE(step.frames, 2000);
        QVERIFY(!step.published);
        const MeterDisplay display = feed(meter, samples, channels, published);
        QVERIFY(!display.vuChanged);
        QVERIFY(!display.peakChanged);
    }
    QCOMPARE(counts.blockCount, 0);
    QCOMPARE(counts.peakCount, 0);
}

void TestLevelMeter::loudInputStaysInRange_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("period");

    for (int rate : {8000, 96000, 192000, 1000000})
        for (int period : {2, 6, 100, rate / 4})
            QTest::addRow("%d Hz, period %d", rate, period) << rate << period;
}

// Full-scale steps at the highest rates are where 32-bit arithmetic would
// overflow; the sanitizer build turns any overflow into a failure.
void TestLevelMeter::loudInputStaysInRange()
{
    QFETCH(int, rate);
    QFETCH(int, period);
    MeterCounts counts;
    LevelMeter meter(counts);
    meter.reset(rate);
    Published published;
    for (int channels : {1, 2}) {
        MeterDisplay shown;
        for (int second = 0; second < 2; ++second) {
            const MeterDisplay display = feed(meter, square(rate, period), channels, published);
            if (display.peakChanged)
                shown = display;
        }
        QVERIFY(shown.peakChanged);
        QVERIFY2(shown.peak >= 0 && shown.peak <= 2 * 65536, qPrintable(QString::number(shown.peak)));
    }
    QVERIFY(!published.values.isEmpty());
    for (int value : qAsConst(published.values))
        QVERIFY2(value >= 0 && value <= 4 * 65536 * meterParameters(rate).vuScale, qPrintable(QString::number(value)));
}

void TestLevelMeter::countsGoOnInTheNextMeter()
{
    MeterCounts counts;
    Published published;
    {
        LevelMeter first(counts);
        first.reset(8000);
        feed(first, QVector<qint16>(250), 1, published);
    }
    LevelMeter second(counts);
    second.reset(8000);
    feed(second, QVector<qint16>(400), 1, published);
    QCOMPARE(published.frames, QVector<int>{400});
}

// The filter divides by a multiplication; it must truncate exactly as a division
// would, for every divisor a usable rate gives and every magnitude up to 2^31,
// where an off-by-one shows first: around multiples of the divisor and at the top.
void TestLevelMeter::reciprocalDivisionIsExact()
{
    const int largestDivisor = meterParameters(1000000).hpDivisor;
    QCOMPARE(meterParameters(320).hpDivisor, 3);
    const quint32 top = 1u << 31;
    for (int divisor = 3; divisor <= largestDivisor; ++divisor) {
        const ReciprocalDivision division = ReciprocalDivision::by(divisor);
        const quint32 d = quint32(divisor);
        const quint32 lastQuotient = top / d;
        for (quint32 quotient : {0u, 1u, 2u, 32768u / d, lastQuotient / 2, lastQuotient - 1, lastQuotient}) {
            for (quint32 offset : {0u, 1u, d - 1}) {
                const quint32 magnitude = qMin(quotient * d + offset, top);
                if (division.divide(magnitude) != magnitude / d)
                    QFAIL(qPrintable(
                        QStringLiteral("%1 / %2 gave %3").arg(magnitude).arg(d).arg(division.divide(magnitude))));
            }
        }
        QCOMPARE(division.divide(top), top / d);
        QCOMPARE(division.divide(top - 1), (top - 1) / d);
    }
}

void TestLevelMeter::soundLevelScale_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("vuScale");
    QTest::addColumn<int>("level");

    QTest::newRow("silence") << 0 << 179 << 0;
    QTest::newRow("mean 8192 at 44100") << 2 * 179 * 8192 << 179 << 100;
    QTest::newRow("just below 1") << 2 * 179 * 81 << 179 << 0;
    QTest::newRow("truncates") << 2 * 179 * 82 << 179 << 1;
    // value * 200 is far beyond 32 bits here; a 32-bit product would wrap negative.
    QTest::newRow("full scale at 96000") << 2 * 390 * 65535 << 390 << 799;
    QTest::newRow("full scale at 192000") << 2 * 780 * 65535 << 780 << 799;
    QTest::newRow("no scale") << 12345 << 0 << 0;
}

void TestLevelMeter::soundLevelScale()
{
    QFETCH(int, value);
    QFETCH(int, vuScale);
    QTEST(soundLevel(value, vuScale), "level");
}

QTEST_APPLESS_MAIN(TestLevelMeter)
#include "tst_levelmeter.moc"
