// Bytes as hex digits.
#include "hex.h"

// Reads the bytes as unsigned char, so that 0xab splits into the indices 10 and 11, never a
// negative one where char is signed.
std::string hexOf(const void *bytes, std::size_t count)
{
    static const char kDigits[] = "0123456789abcdef";
    const auto *byte = static_cast<const unsigned char *>(bytes);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += kDigits[byte[i] >> 4];
        text += kDigits[byte[i] & 0xf];
    }
    return text;
}

std::string hexOf(std::string_view bytes) { return hexOf(bytes.data(), bytes.size()); }
