// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef LAMEAPI_H
#define LAMEAPI_H

#include <lame/lame.h>

#include <QString>

// The encoder entry points, resolved at run time from the LAME library.
// A slot is null when its symbol was not found; nothing may call a null slot.
struct LameApi {
    decltype(&::lame_init) lame_init = nullptr;
    decltype(&::lame_set_in_samplerate) lame_set_in_samplerate = nullptr;
    decltype(&::lame_set_num_channels) lame_set_num_channels = nullptr;
    decltype(&::lame_set_out_samplerate) lame_set_out_samplerate = nullptr;
    decltype(&::lame_set_bWriteVbrTag) lame_set_bWriteVbrTag = nullptr;
    decltype(&::lame_set_quality) lame_set_quality = nullptr;
    decltype(&::lame_set_mode) lame_set_mode = nullptr;
    decltype(&::lame_set_brate) lame_set_brate = nullptr;
    decltype(&::lame_get_brate) lame_get_brate = nullptr;
    decltype(&::lame_set_copyright) lame_set_copyright = nullptr;
    decltype(&::lame_set_original) lame_set_original = nullptr;
    decltype(&::lame_set_error_protection) lame_set_error_protection = nullptr;
    decltype(&::lame_set_VBR) lame_set_VBR = nullptr;
    decltype(&::lame_init_params) lame_init_params = nullptr;
    decltype(&::get_lame_version) get_lame_version = nullptr;
    decltype(&::get_lame_url) get_lame_url = nullptr;
    decltype(&::lame_encode_buffer) lame_encode_buffer = nullptr;
    decltype(&::lame_encode_flush) lame_encode_flush = nullptr;
    // The Info frame that tells players the stream's length, encoder delay and padding.
    decltype(&::lame_get_lametag_frame) lame_get_lametag_frame = nullptr;
    decltype(&::lame_close) lame_close = nullptr;

    // Optional: the tag functions, which a library may lack. Without them files get no ID3v2 tag.
    decltype(&::lame_set_write_id3tag_automatic) lame_set_write_id3tag_automatic = nullptr;
    decltype(&::id3tag_init) id3tag_init = nullptr;
    decltype(&::id3tag_set_textinfo_latin1) id3tag_set_textinfo_latin1 = nullptr;
    decltype(&::id3tag_set_textinfo_utf16) id3tag_set_textinfo_utf16 = nullptr;
    decltype(&::id3tag_set_comment_latin1) id3tag_set_comment_latin1 = nullptr;
    decltype(&::id3tag_set_comment_utf16) id3tag_set_comment_utf16 = nullptr;
    decltype(&::lame_get_id3v2_tag) lame_get_id3v2_tag = nullptr;

    // True when the 20 encoder slots are bound.
    bool isComplete() const;
    // True when the 7 tag slots are bound too.
    bool canTag() const;
};

struct LameBinding {
    bool loaded = false;   // the library file was found and loaded
    bool complete = false; // every encoder entry point resolved
};

// Loads the library by base name (version 0) and resolves every entry point
// it has into api, the optional ones included. The library stays loaded until the process ends.
LameBinding bindLameApi(LameApi &api, const QString &libraryName);

#endif
