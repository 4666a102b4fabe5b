// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef LAMESPY_H
#define LAMESPY_H

#include "mp3/LameApi.h"

#include <QStringList>
#include <QVector>

// Wraps a bound LameApi so a test sees every call that reaches the encoder:
// a readable log of the calls and the samples handed to lame_encode_buffer.
// The real library still does the work.
struct LameSpy {
    // Has to hold the library's own pointers. Installing on a table that is already wrapped would
    // store the spies here, and each would then call itself.
    static inline LameApi real;
    static inline QStringList log;
    static inline QVector<qint16> left; // every sample encoded, in order
    static inline QVector<qint16> right;
    static inline QByteArray encoded;          // every byte the encoder gave out, in order
    static inline int nullHandles = 0;         // calls that were given no stream
    static inline bool failInit = false;       // lame_init returns null
    static inline bool failInitParams = false; // lame_init_params refuses the settings

    // The two failure switches keep their values, also through install, so a test that sets one
    // has to set it back.
    static void clear()
    {
        log.clear();
        left.clear();
        right.clear();
        encoded.clear();
        nullHandles = 0;
    }

    // Replaces every bound slot of api with its spy; unbound slots stay null.
    static void install(LameApi &api)
    {
        // The copy must come before the slots are replaced, as the spies forward through it.
        real = api;
        clear();
        // Generic because the slots have different function pointer types.
        auto wrap = [](auto &slot, auto spy) {
            if (slot)
                slot = spy;
        };
        wrap(api.lame_init, &init);
        wrap(api.lame_set_in_samplerate, &set<&LameApi::lame_set_in_samplerate, 'i'>);
        wrap(api.lame_set_num_channels, &set<&LameApi::lame_set_num_channels, 'c'>);
        wrap(api.lame_set_out_samplerate, &set<&LameApi::lame_set_out_samplerate, 'o'>);
        wrap(api.lame_set_bWriteVbrTag, &set<&LameApi::lame_set_bWriteVbrTag, 't'>);
        wrap(api.lame_set_quality, &set<&LameApi::lame_set_quality, 'q'>);
        wrap(api.lame_set_mode, &setMode);
        wrap(api.lame_set_brate, &set<&LameApi::lame_set_brate, 'b'>);
        wrap(api.lame_set_copyright, &set<&LameApi::lame_set_copyright, 'C'>);
        wrap(api.lame_set_original, &set<&LameApi::lame_set_original, 'O'>);
        wrap(api.lame_set_error_protection, &set<&LameApi::lame_set_error_protection, 'e'>);
        wrap(api.lame_set_VBR, &setVbr);
        wrap(api.lame_init_params, &initParams);
        wrap(api.lame_encode_buffer, &encode);
        wrap(api.lame_encode_flush, &flush);
        wrap(api.lame_close, &close);
    }

    // Log lines of the eleven setters, in the order a stream is set up.
    static QStringList setup(int inRate, int channels, int outRate, int quality, int mode, int bitrate, int vbr)
    {
        return {QStringLiteral("i %1").arg(inRate),
                QStringLiteral("c %1").arg(channels),
                QStringLiteral("o %1").arg(outRate),
                QStringLiteral("t 1"),
                QStringLiteral("q %1").arg(quality),
                QStringLiteral("mode %1").arg(mode),
                QStringLiteral("b %1").arg(bitrate),
                QStringLiteral("C 0"),
                QStringLiteral("O 1"),
                QStringLiteral("e 0"),
                QStringLiteral("vbr %1").arg(vbr)};
    }

private:
    static bool noted(lame_t handle)
    {
        if (!handle)
            ++nullHandles;
        return handle != nullptr;
    }

    // A negative result is an error code and 0 means no output yet, so only a positive count is
    // stored. The result passes through unchanged.
    static int given(const unsigned char *out, int bytes)
    {
        if (bytes > 0)
            encoded.append(reinterpret_cast<const char *>(out), bytes);
        return bytes;
    }

    // A forced failure is still logged but creates no real stream, so there is nothing to close.
    static lame_t init()
    {
        log << QStringLiteral("init");
        return failInit ? nullptr : real.lame_init();
    }

    // The slot is a template argument, which gives each setter its own function with the plain
    // signature the table needs. With 'i' and 44100 it logs "i 44100".
    template <int (*LameApi::*slot)(lame_t, int), char name> static int set(lame_t handle, int value)
    {
        log << QStringLiteral("%1 %2").arg(QLatin1Char(name)).arg(value);
        return noted(handle) ? (real.*slot)(handle, value) : -1;
    }

    // The mode is an enum rather than an int, so the slot's type does not fit the template above.
    static int setMode(lame_t handle, MPEG_mode mode)
    {
        log << QStringLiteral("mode %1").arg(mode);
        return noted(handle) ? real.lame_set_mode(handle, mode) : -1;
    }

    static int setVbr(lame_t handle, vbr_mode mode)
    {
        log << QStringLiteral("vbr %1").arg(mode);
        return noted(handle) ? real.lame_set_VBR(handle, mode) : -1;
    }

    static int initParams(lame_t handle)
    {
        log << QStringLiteral("init_params");
        if (!noted(handle))
            return -1;
        // The real call is made even when a failure is to be reported; only the answer changes.
        const int result = real.lame_init_params(handle);
        return failInitParams ? -1 : result;
    }

    static int encode(lame_t handle, const short *l, const short *r, int frames, unsigned char *out, int size)
    {
        log << QStringLiteral("encode %1").arg(frames);
        // Samples are kept before the stream is checked, so those of a call with a null stream
        // count too. Both channels are read for every frame, so r must hold as many samples as l,
        // even for mono.
        for (int i = 0; i < frames; ++i) {
            left << l[i];
            right << r[i];
        }
        return noted(handle) ? given(out, real.lame_encode_buffer(handle, l, r, frames, out, size)) : -1;
    }

    // The last bytes join those from encode, so encoded holds the whole output of a stream in
    // order.
    static int flush(lame_t handle, unsigned char *out, int size)
    {
        log << QStringLiteral("flush");
        return noted(handle) ? given(out, real.lame_encode_flush(handle, out, size)) : -1;
    }

    static int close(lame_t handle)
    {
        log << QStringLiteral("close");
        return noted(handle) ? real.lame_close(handle) : -1;
    }
};

#endif
