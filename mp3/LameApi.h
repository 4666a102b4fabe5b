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
    decltype(&::lame_close) lame_close = nullptr;

    // True when all 19 slots are bound.
    bool isComplete() const;
};

struct LameBinding {
    bool loaded = false;   // the library file was found and loaded
    bool complete = false; // every entry point resolved
};

// Loads the library by base name (version 0) and resolves every entry point
// it has into api. The library stays loaded until the process ends.
LameBinding bindLameApi(LameApi &api, const QString &libraryName);

#endif
