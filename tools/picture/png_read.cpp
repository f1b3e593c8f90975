// PNG files through libpng, read into pictures with the bottom row first as GL gives them.
#include <png.h>

#include <cstdio>

#include "picture.h"

namespace {

template <typename Pixel>
bool readPicture(const char *path, int colourType, Picture<Pixel> *picture)
{
    std::FILE *file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool read = false;
    // libpng reports an error by jumping back here with a nonzero value, which skips the block and
    // goes on to the cleanup. So read turns true only after the last row has arrived.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        // No conversion is requested, so the file's rows must already have the layout of Pixel.
        // Interlaced files are refused because the loop below makes a single pass.
        if (png_get_color_type(png, info) == colourType && png_get_bit_depth(png, info) == 8 &&
            png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
            // The picture is changed before its rows are read, so after a false return its
            // contents mean nothing.
            picture->width = static_cast<int>(png_get_image_width(png, info));
            picture->height = static_cast<int>(png_get_image_height(png, info));
            picture->pixels.resize(static_cast<std::size_t>(picture->width) * picture->height);
            // PNG gives the top row first: with three rows, the first one read lands at index 2 *
            // width.
            for (int row = picture->height - 1; row >= 0; --row)
                png_read_row(png,
                             reinterpret_cast<png_bytep>(
                                 &picture->pixels[static_cast<std::size_t>(row) * picture->width]),
                             nullptr);
            read = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return read;
}

} // namespace

bool readPng(const char *path, RgbPicture *picture) { return readPicture(path, PNG_COLOR_TYPE_RGB, picture); }

bool readPng(const char *path, RgbaPicture *picture)
{
    return readPicture(path, PNG_COLOR_TYPE_RGBA, picture);
}
