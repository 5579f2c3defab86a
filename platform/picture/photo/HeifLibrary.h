#pragma once

#include "platform/picture/PictureKind.h"

#include <libheif/heif.h>

namespace platform {

// Loaded when a HEIF or AVIF picture is first read, not at start-up: with its codecs it is a dozen libraries,
// milliseconds and megabytes at every start of a saver that may never show one. Stays loaded. Throws InvalidGraphic
// for the kind when it cannot be loaded.
struct HeifLibrary {
    explicit HeifLibrary(PictureKind kindForMessages);

    decltype(&heif_get_file_mime_type) get_file_mime_type;
    decltype(&heif_context_alloc) context_alloc;
    decltype(&heif_context_free) context_free;
    decltype(&heif_context_set_maximum_image_size_limit) context_set_maximum_image_size_limit;
    decltype(&heif_context_set_max_decoding_threads) context_set_max_decoding_threads;
    decltype(&heif_context_read_from_reader) context_read_from_reader;
    decltype(&heif_context_get_primary_image_handle) context_get_primary_image_handle;
    decltype(&heif_image_handle_get_width) image_handle_get_width;
    decltype(&heif_image_handle_get_height) image_handle_get_height;
    decltype(&heif_image_handle_has_alpha_channel) image_handle_has_alpha_channel;
    decltype(&heif_image_handle_get_luma_bits_per_pixel) image_handle_get_luma_bits_per_pixel;
    decltype(&heif_image_handle_get_chroma_bits_per_pixel) image_handle_get_chroma_bits_per_pixel;
    decltype(&heif_image_handle_release) image_handle_release;
    decltype(&heif_decode_image) decode_image;
    decltype(&heif_image_get_plane_readonly) image_get_plane_readonly;
    decltype(&heif_image_get_width) image_get_width;
    decltype(&heif_image_get_height) image_get_height;
    decltype(&heif_image_release) image_release;
    // The metadata calls, only for the date taken: null where this libheif lacks them.
    decltype(&heif_image_handle_get_list_of_metadata_block_IDs) image_handle_get_list_of_metadata_block_IDs;
    decltype(&heif_image_handle_get_metadata_size) image_handle_get_metadata_size;
    decltype(&heif_image_handle_get_metadata) image_handle_get_metadata;
};

} // namespace platform
