/*
 * Opens libheif at run time and fills a table of function pointers, so the program has no
 * link-time need of it. The constructor loads the library, looks up the calls that decoding needs,
 * then the metadata calls it can do without. Once it returns, the required pointers are set and
 * stay valid, as the library is never unmapped.
 */
#include "platform/picture/photo/HeifLibrary.h"

#include "platform/picture/PictureFailure.h"

#include <dlfcn.h>

namespace platform {
namespace {

// The name of libheif's 1.x interface, the one its header here declares.
static_assert(LIBHEIF_NUMERIC_VERSION >> 24 == 1);
constexpr const char* libraryName = "libheif.so.1";

// The member's own type, taken from libheif's header, decides the cast. The compiler cannot check
// that the name fits the member, so the two must be kept in step by hand.
template <typename Function> void resolve(void* library, const char* name, Function& function, PictureKind kind)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr)
        failInvalid(kind);
}

// A missing symbol leaves null here, which HeifReader::dateTaken tests for before it calls.
template <typename Function> void resolveOptional(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

HeifLibrary::HeifLibrary(PictureKind kindForMessages)
{
    // Never unloaded: its codecs keep threads and state of their own, and a second open only counts up.
    void* library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // RTLD_NOW binds the library's function symbols at once, so an unresolved one fails here and
    // not in the middle of a decode.
    if (library == nullptr)
        failInvalid(kindForMessages);
    const PictureKind kind = kindForMessages;
    // One missing name throws, so HeifReader calls these without a null test. A new required call
    // needs both a member and a line here, since the members have no initial value.
    resolve(library, "heif_get_file_mime_type", get_file_mime_type, kind);
    resolve(library, "heif_context_alloc", context_alloc, kind);
    resolve(library, "heif_context_free", context_free, kind);
    resolve(library, "heif_context_set_maximum_image_size_limit", context_set_maximum_image_size_limit, kind);
    resolve(library, "heif_context_set_max_decoding_threads", context_set_max_decoding_threads, kind);
    resolve(library, "heif_context_read_from_reader", context_read_from_reader, kind);
    resolve(library, "heif_context_get_primary_image_handle", context_get_primary_image_handle, kind);
    resolve(library, "heif_image_handle_get_width", image_handle_get_width, kind);
    resolve(library, "heif_image_handle_get_height", image_handle_get_height, kind);
    resolve(library, "heif_image_handle_has_alpha_channel", image_handle_has_alpha_channel, kind);
    resolve(library, "heif_image_handle_get_luma_bits_per_pixel", image_handle_get_luma_bits_per_pixel, kind);
    resolve(library, "heif_image_handle_get_chroma_bits_per_pixel", image_handle_get_chroma_bits_per_pixel, kind);
    resolve(library, "heif_image_handle_release", image_handle_release, kind);
    resolve(library, "heif_decode_image", decode_image, kind);
    resolve(library, "heif_image_get_plane_readonly", image_get_plane_readonly, kind);
    resolve(library, "heif_image_get_width", image_get_width, kind);
    resolve(library, "heif_image_get_height", image_get_height, kind);
    resolve(library, "heif_image_release", image_release, kind);
    // Without these a picture still shows, only with no date.
    resolveOptional(library, "heif_image_handle_get_list_of_metadata_block_IDs",
                    image_handle_get_list_of_metadata_block_IDs);
    resolveOptional(library, "heif_image_handle_get_metadata_size", image_handle_get_metadata_size);
    resolveOptional(library, "heif_image_handle_get_metadata", image_handle_get_metadata);
    // The handle is dropped: with RTLD_NODELETE the library stays, and each reader's open of it is only a count.
    dlclose(library);
}

} // namespace platform
