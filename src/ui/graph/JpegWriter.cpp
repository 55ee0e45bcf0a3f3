// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <new>

#include <QImage>

#include <jpeglib.h>

// After jpeglib.h, which it builds on.
#include <jerror.h>

namespace {

// libjpeg's own error_exit ends the process; this one jumps back to the encoder with the
// message instead.
struct TErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<TErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Collects the encoder's output in chunks, appended to a string the caller owns.
struct TDestination {
    jpeg_destination_mgr pub;
    std::string* bytes;
    JOCTET chunk[16384];
};

bool Append(TDestination& d, std::size_t count) noexcept {
    try {
        d.bytes->append(reinterpret_cast<const char*>(d.chunk), count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void StartChunk(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<TDestination*>(cinfo->dest);
    d->pub.next_output_byte = d->chunk;
    d->pub.free_in_buffer = sizeof d->chunk;
}

boolean EmptyChunk(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<TDestination*>(cinfo->dest);
    if (!Append(*d, sizeof d->chunk))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    StartChunk(cinfo);
    return TRUE;
}

void LastChunk(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<TDestination*>(cinfo->dest);
    if (!Append(*d, sizeof d->chunk - d->pub.free_in_buffer))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
}

// Everything the encoder touches lives in the caller's objects and nothing here needs
// destroying, so a jump back into this frame leaves no state behind.
bool Compress(jpeg_compress_struct& cinfo, TErrorManager& err, TDestination& dest,
              const QImage& rgb, int quality) {
    if (setjmp(err.jump))
        return false;
    jpeg_create_compress(&cinfo);
    cinfo.dest = &dest.pub;
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

} // namespace

std::optional<std::string> EncodeJpeg(const QImage& image, int quality, std::string& bytes) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::string out;
    jpeg_compress_struct cinfo{};
    TErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JumpBack;
    TDestination dest{};
    dest.pub.init_destination = StartChunk;
    dest.pub.empty_output_buffer = EmptyChunk;
    dest.pub.term_destination = LastChunk;
    dest.bytes = &out;

    const bool done = Compress(cinfo, err, dest, rgb, quality);
    jpeg_destroy_compress(&cinfo);
    if (!done)
        return std::string(err.message);
    bytes = std::move(out);
    return std::nullopt;
}
