// SPDX-License-Identifier: GPL-3.0-or-later
/* A stand-in for the LAME library with every encoder entry point Floortaper binds
 * except lame_get_brate, so the binding must report it as incomplete; built with
 * FTLAMESTUB_COMPLETE it has that one too. It never has the optional tag functions. */
#include <lame/lame.h>

/* A null handle is how LAME reports that no encoder could be made. The functions below never read
   gfp, so they accept it. */
lame_t lame_init(void) { return 0; }

/* The casts to void keep the compiler from warning about unused parameters, here and below. */
int lame_set_in_samplerate(lame_t gfp, int rate)
{
    (void)gfp;
    (void)rate;
    /* LAME's setters return 0 for success, so any rate is accepted and none is stored. */
    return 0;
}

int lame_set_num_channels(lame_t gfp, int channels)
{
    (void)gfp;
    (void)channels;
    return 0;
}

int lame_set_out_samplerate(lame_t gfp, int rate)
{
    (void)gfp;
    (void)rate;
    return 0;
}

int lame_set_bWriteVbrTag(lame_t gfp, int on)
{
    (void)gfp;
    (void)on;
    return 0;
}

int lame_set_quality(lame_t gfp, int quality)
{
    (void)gfp;
    (void)quality;
    return 0;
}

int lame_set_mode(lame_t gfp, MPEG_mode mode)
{
    (void)gfp;
    (void)mode;
    return 0;
}

int lame_set_brate(lame_t gfp, int brate)
{
    (void)gfp;
    (void)brate;
    return 0;
}

#ifdef FTLAMESTUB_COMPLETE
/* Gives 0 even after lame_set_brate(gfp, 128), as that setter keeps nothing. */
int lame_get_brate(const lame_global_flags *gfp)
{
    (void)gfp;
    return 0;
}
#endif

int lame_set_copyright(lame_t gfp, int on)
{
    (void)gfp;
    (void)on;
    return 0;
}

int lame_set_original(lame_t gfp, int on)
{
    (void)gfp;
    (void)on;
    return 0;
}

int lame_set_error_protection(lame_t gfp, int on)
{
    (void)gfp;
    (void)on;
    return 0;
}

int lame_set_VBR(lame_t gfp, vbr_mode mode)
{
    (void)gfp;
    (void)mode;
    return 0;
}

int lame_init_params(lame_t gfp)
{
    (void)gfp;
    /* A negative result is LAME's failure, so a caller that got past the null handle and the
       setters is still refused before encoding. */
    return -1;
}

const char *get_lame_version(void) { return "9.99-stub"; }

const char *get_lame_url(void) { return "https://lame.example.org/stub"; }

int lame_encode_buffer(lame_t gfp, const short int left[], const short int right[], const int samples,
                       unsigned char *mp3buf, const int size)
{
    (void)gfp;
    (void)left;
    (void)right;
    (void)samples;
    (void)mp3buf;
    (void)size;
    /* The result is the number of bytes put in mp3buf: 1152 samples give 0 bytes and the buffer
       stays untouched. */
    return 0;
}

int lame_encode_flush(lame_t gfp, unsigned char *mp3buf, int size)
{
    (void)gfp;
    (void)mp3buf;
    (void)size;
    /* No samples were held back, so there is nothing to flush. */
    return 0;
}

size_t lame_get_lametag_frame(const lame_global_flags *gfp, unsigned char *buffer, size_t size)
{
    (void)gfp;
    (void)buffer;
    (void)size;
    return 0;
}

int lame_close(lame_t gfp)
{
    (void)gfp;
    /* Nothing to free, since lame_init allocates nothing. */
    return 0;
}
