// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/LameApi.h"

#include <QLibrary>

namespace
{

// Function is deduced from the slot, so the cast takes its type from the declaration in lame.h. A
// missing symbol resolves to null, which overwrites whatever the slot held.
template <typename Function> void resolveInto(QLibrary &library, Function &slot, const char *symbol)
{
    slot = reinterpret_cast<Function>(library.resolve(symbol));
}

} // namespace

bool LameApi::isComplete() const
{
    return lame_init && lame_set_in_samplerate && lame_set_num_channels && lame_set_out_samplerate &&
           lame_set_bWriteVbrTag && lame_set_quality && lame_set_mode && lame_set_brate && lame_get_brate &&
           lame_set_copyright && lame_set_original && lame_set_error_protection && lame_set_VBR && lame_init_params &&
           get_lame_version && get_lame_url && lame_encode_buffer && lame_encode_flush && lame_get_lametag_frame &&
           lame_close;
}

bool LameApi::canTag() const
{
    // One missing tag function turns tagging off as a whole; encoding does not depend on it.
    return isComplete() && lame_set_write_id3tag_automatic && id3tag_init && id3tag_set_textinfo_latin1 &&
           id3tag_set_textinfo_utf16 && id3tag_set_comment_latin1 && id3tag_set_comment_utf16 && lame_get_id3v2_tag;
}

LameBinding bindLameApi(LameApi &api, const QString &libraryName)
{
    // The QLibrary object goes away on return, but the library stays loaded
    // (QLibrary only unloads on an explicit unload()), so the addresses stay valid.
    QLibrary library(libraryName, 0);
    library.load();

    LameBinding binding;
    binding.loaded = library.isLoaded();

    resolveInto(library, api.lame_init, "lame_init");
    resolveInto(library, api.lame_set_in_samplerate, "lame_set_in_samplerate");
    resolveInto(library, api.lame_set_num_channels, "lame_set_num_channels");
    resolveInto(library, api.lame_set_out_samplerate, "lame_set_out_samplerate");
    resolveInto(library, api.lame_set_bWriteVbrTag, "lame_set_bWriteVbrTag");
    resolveInto(library, api.lame_set_quality, "lame_set_quality");
    resolveInto(library, api.lame_set_mode, "lame_set_mode");
    resolveInto(library, api.lame_set_brate, "lame_set_brate");
    resolveInto(library, api.lame_get_brate, "lame_get_brate");
    resolveInto(library, api.lame_set_copyright, "lame_set_copyright");
    resolveInto(library, api.lame_set_original, "lame_set_original");
    resolveInto(library, api.lame_set_error_protection, "lame_set_error_protection");
    resolveInto(library, api.lame_set_VBR, "lame_set_VBR");
    resolveInto(library, api.lame_init_params, "lame_init_params");
    resolveInto(library, api.get_lame_version, "get_lame_version");
    resolveInto(library, api.get_lame_url, "get_lame_url");
    resolveInto(library, api.lame_encode_buffer, "lame_encode_buffer");
    resolveInto(library, api.lame_encode_flush, "lame_encode_flush");
    resolveInto(library, api.lame_get_lametag_frame, "lame_get_lametag_frame");
    resolveInto(library, api.lame_close, "lame_close");
    resolveInto(library, api.lame_set_write_id3tag_automatic, "lame_set_write_id3tag_automatic");
    resolveInto(library, api.id3tag_init, "id3tag_init");
    resolveInto(library, api.id3tag_set_textinfo_latin1, "id3tag_set_textinfo_latin1");
    resolveInto(library, api.id3tag_set_textinfo_utf16, "id3tag_set_textinfo_utf16");
    resolveInto(library, api.id3tag_set_comment_latin1, "id3tag_set_comment_latin1");
    resolveInto(library, api.id3tag_set_comment_utf16, "id3tag_set_comment_utf16");
    resolveInto(library, api.lame_get_id3v2_tag, "lame_get_id3v2_tag");

    binding.complete = api.isComplete();
    return binding;
}
