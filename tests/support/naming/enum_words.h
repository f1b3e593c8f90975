// Words for the values of an enumeration, from a table, for the names and printouts of a test
// table's rows.
#pragma once

#include <initializer_list>
#include <utility>

template <typename Enum>
using EnumWords = std::initializer_list<std::pair<Enum, const char *>>;

// The words the table gives the value; "unknown" for a value it leaves out.
template <typename Enum>
const char *wordsOf(Enum value, EnumWords<Enum> table)
{
    for (const auto &[entry, words] : table)
        if (entry == value)
            return words;
    return "unknown";
}
