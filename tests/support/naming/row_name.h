// Names for the rows of a test's table, made from the rows' own fields, for GoogleTest's
// value-parameterised tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// One field of a row as the row's name shows it: its label, then its value, both in CamelCase.
// A number reads as its shortest decimal, with "Minus" for a minus sign, "p" for the point and
// "e" before the exponent: -0.25 reads "Minus0p25", 1e-30 "1eMinus30" and -0 "Minus0"; NaN and
// infinity read "NaN" and "Infinity". A vector's components follow one another, labelled X, Y, Z
// and W. Words read in CamelCase: "near equals far" reads "NearEqualsFar". A text, wide as the
// system's strings are, reads as written, character by character: letters and digits as they
// stand, a space "Space", a tab "Tab", a quote "Quote", a dash "Dash", any other character "U"
// and its code in hex, and no character at all "Empty": L"caf\u00e9 \"2\"" reads
// "cafU00E9SpaceQuote2Quote", so texts that differ in case or spacing get names of their own.
struct Field {
    Field(std::string_view label, float value);
    Field(std::string_view label, int value);
    Field(std::string_view label, std::initializer_list<float> components);
    Field(std::string_view label, std::string_view words);
    Field(std::string_view label, std::wstring_view text);
    std::string text;
};

// A row's name: its fields one after another, {{"Fovy", 45.0f}, {"Aspect", 1.5f}} giving
// "Fovy45Aspect1p5". Made so, no name restates a field by hand or ends in a bare row number.
std::string rowName(std::initializer_list<Field> fields);
