// Bytes written out as text, for a test to compare binary data and show it in a failure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Two lower-case hex digits a byte, in order: "\x01\xab" reads "01ab".
std::string hexOf(std::string_view bytes);
std::string hexOf(const void *bytes, std::size_t count);
