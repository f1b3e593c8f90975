// PNG files through libpng: pictures written out, RGB or RGBA.
#include <png.h>

#include <cstdio>

#include "picture.h"

namespace {

template <typename Pixel>
bool writePicture(const Picture<Pixel> &picture, int colourType, const char *path)
{
    // Refused before fopen, which would already have emptied an existing file at this path.
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    std::FILE *file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // An error inside libpng jumps back here with a nonzero value and skips the block; written
    // then stays false and the cleanup below still runs.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, picture.width, picture.height, 8, colourType, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Memory holds the bottom row first, so counting down from the last row hands libpng the
        // top one first.
        for (int row = picture.height - 1; row >= 0; --row)
            png_write_row(png, reinterpret_cast<png_const_bytep>(
                                   &picture.pixels[static_cast<std::size_t>(row) * picture.width]));
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that it runs even after a failed write; it also flushes the last
    // buffered bytes, so a disk that fills up only then still gives false.
    return std::fclose(file) == 0 && written;
}

} // namespace

bool writePng(const RgbPicture &picture, const char *path)
{
    return writePicture(picture, PNG_COLOR_TYPE_RGB, path);
}

bool writePng(const RgbaPicture &picture, const char *path)
{
    return writePicture(picture, PNG_COLOR_TYPE_RGBA, path);
}
