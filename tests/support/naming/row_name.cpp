// Row names from fields: numbers, vectors and words spelt as GoogleTest allows, in CamelCase.
#include "row_name.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Drops every character that is not a letter or digit and raises the first one after each gap,
// leaving the rest as they are: "field of view" gives "FieldOfView", an empty label nothing.
std::string camelCase(std::string_view words)
{
    std::string text;
    bool wordStarts = true;
    for (const char c : words) {
        // The cast matters: isalnum and toupper are undefined for a negative char, which a byte
        // above 127 can be.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            wordStarts = true;
            continue;
        }
        text += wordStarts ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStarts = false;
    }
    return text;
}

// The decimal's sign, point and exponent spelt in letters, as a test name has no room for others.
std::string spelt(std::string_view decimal)
{
    std::string text;
    for (const char c : decimal) {
        if (c == '-')
            text += "Minus";
        else if (c == '.')
            text += 'p';
        else if (c != '+')
            text += c;
    }
    return text;
}

std::string numberText(float value)
{
    // NaN and infinity are dealt with first, so only finite values reach to_chars; a NaN's sign is
    // not shown.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "MinusInfinity" : "Infinity";
    char decimal[32];
    // The shortest form of a float fits well within 32 characters. to_chars writes no terminating
    // null, so the length comes from end.ptr.
    const std::to_chars_result end = std::to_chars(decimal, decimal + sizeof decimal, value);
    return spelt(std::string_view(decimal, static_cast<std::size_t>(end.ptr - decimal)));
}

std::string writtenOut(std::wstring_view text)
{
    if (text.empty())
        return "Empty";
    std::string spelling;
    for (const wchar_t c : text) {
        // Plain ranges, so the result does not depend on the locale and an accented letter falls
        // through to its code.
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
            spelling += static_cast<char>(c);
        } else if (c == L' ') {
            spelling += "Space";
        } else if (c == L'\t') {
            spelling += "Tab";
        } else if (c == L'"') {
            spelling += "Quote";
        } else if (c == L'-') {
            spelling += "Dash";
        } else {
            char code[16];
            // At least four hex digits, padded with zeros: 0xE9 gives U00E9. Even eight digits fit
            // the buffer.
            std::snprintf(code, sizeof code, "U%04X", static_cast<unsigned int>(c));
            spelling += code;
        }
    }
    return spelling;
}

} // namespace

Field::Field(std::string_view label, float value) : text(camelCase(label) + numberText(value)) {}

Field::Field(std::string_view label, int value) : text(camelCase(label) + spelt(std::to_string(value))) {}

Field::Field(std::string_view label, std::initializer_list<float> components) : text(camelCase(label))
{
    constexpr std::string_view kComponentLabels = "XYZW";
    // Checked before the loop, which would otherwise index past the W.
    if (components.size() > kComponentLabels.size())
        throw std::invalid_argument("a vector field has at most four components");
    int i = 0;
    for (const float component : components)
        text += kComponentLabels[i++] + numberText(component);
}

Field::Field(std::string_view label, std::string_view words) : text(camelCase(label) + camelCase(words)) {}

// Inside the parentheses text is the parameter, which hides the member of that name.
Field::Field(std::string_view label, std::wstring_view text) : text(camelCase(label) + writtenOut(text)) {}

std::string rowName(std::initializer_list<Field> fields)
{
    std::string name;
    for (const Field &field : fields)
        name += field.text;
    return name;
}
