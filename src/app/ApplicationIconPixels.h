#pragma once

#include <QtGlobal>

#include <span>

namespace app {

// One size of the icon built into the program: size x size pixels, row by row, each
// 0xAARRGGBB in the machine's byte order (QImage::Format_ARGB32), packed by qCompress.
struct IconPixels {
    int size;
    const unsigned char* packed;
    qsizetype packedBytes;
};

// Every size built in, smallest first (made at build time by IconPixels.cpp from the PNG files
// of data/icons).
std::span<const IconPixels> BuiltInIconPixels();

} // namespace app
