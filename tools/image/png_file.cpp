// PNG files through libpng: frames written out, and read back to compare.
#include <png.h>

#include <cstdio>

#include "image.h"

// Gives false for an empty size, a file that cannot be opened, a libpng error or a failed close. A
// file opened before the failure is left behind, perhaps incomplete.
bool writePng(const Image &image, const char *path)
{
    if (image.width <= 0 || image.height <= 0)
        return false;
    std::FILE *file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back here with a nonzero value, which skips the block and
    // goes on to the clean-up. written is set after the last libpng call, so a jump finds it still
    // false.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // The pixels hold the bottom row first, as glReadPixels gives them, and a PNG begins at
        // the top: with height 3 the rows go out as 2, 1, 0.
        for (int row = image.height - 1; row >= 0; --row)
            png_write_row(png, reinterpret_cast<png_const_bytep>(&image.pixels[static_cast<std::size_t>(row) * image.width]));
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first so that the file is closed whatever written says; it also flushes, so a
    // full disk can still turn success into failure.
    return std::fclose(file) == 0 && written;
}

// Takes only what writePng makes: 8-bit RGB without interlacing. When a row fails to read, image
// already has its new size and perhaps some rows, so its contents count only on true.
bool readPng(const char *path, Image *image)
{
    std::FILE *file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool read = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8 &&
            png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
            image->width = static_cast<int>(png_get_image_width(png, info));
            image->height = static_cast<int>(png_get_image_height(png, info));
            image->pixels.resize(static_cast<std::size_t>(image->width) * image->height);
            for (int row = image->height - 1; row >= 0; --row)
                png_read_row(png, reinterpret_cast<png_bytep>(&image->pixels[static_cast<std::size_t>(row) * image->width]),
                             nullptr);
            read = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return read;
}
