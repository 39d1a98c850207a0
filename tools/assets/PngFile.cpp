// PNG output through libpng.
#include "PngFile.h"

#include "Assets.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace {
// libpng reports errors by long jump; this keeps that jump inside one small function whose
// locals are all plain data or outlive the jump.
bool WriteRows(FILE* file, int width, int height, bool alpha, png_bytep* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Returns zero at first; a libpng error in any call below jumps back here with a nonzero
    // value. Neither png nor info changes after this point, so both are still valid to destroy.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}

bool WritePng(const char* path, const CCanvas& canvas)
{
    // Past this check both sizes are positive, so the casts to unsigned types below keep their
    // values and every row has a first byte to point at.
    if (canvas.Width <= 0 || canvas.Height <= 0) {
        fprintf(stderr, "stackwit-assets: %s: empty picture\n", path);
        return false;
    }
    bool alpha = !canvas.IsOpaque();
    int channels = alpha ? 4 : 3;
    // Widening the first factor makes the whole product size_t, so a large picture does not
    // overflow int.
    std::vector<png_byte> bytes(static_cast<size_t>(canvas.Width) * canvas.Height * channels);
    std::vector<png_bytep> rows(static_cast<size_t>(canvas.Height));
    size_t at = 0;
    for (int y = 0; y < canvas.Height; y++) {
        // The buffer already has its full size, so these pointers stay valid. A 2 x 2 opaque
        // picture has rows starting at bytes 0 and 6, with alpha at 0 and 8.
        rows[static_cast<size_t>(y)] = &bytes[at];
        for (int x = 0; x < canvas.Width; x++) {
            SColor pixel = canvas.GetPixel(x, y);
            bytes[at++] = pixel.R;
            bytes[at++] = pixel.G;
            bytes[at++] = pixel.B;
            if (alpha)
                bytes[at++] = pixel.A;
        }
    }

    FILE* file = OpenOutput(path);
    if (!file)
        return false;
    bool written = WriteRows(file, canvas.Width, canvas.Height, alpha, rows.data());
    // Closing flushes buffered data, so a write error may only show up here.
    if (fclose(file) != 0)
        written = false;
    if (!written)
        fprintf(stderr, "stackwit-assets: cannot write %s\n", path);
    return written;
}
