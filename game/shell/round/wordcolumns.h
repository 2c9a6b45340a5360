// The columns of a word line as teachers type them: words separated by blanks, by tabs
// (a list pasted from a spreadsheet), by commas or by semicolons (a German spreadsheet's
// CSV), however many of them stand together.
#pragma once

#include <string>
#include <string_view>

// A run of these separates two columns once; at either end of a line they separate
// nothing.
inline constexpr std::string_view WordColumnSeparators = " \t,;";

// Splits a word line into its columns, the runs of characters between separators, at
// most room of them. Returns their number: 0 for a line of separators only.
int WordLineColumns(std::string_view line, std::string* columns, int room);
// False for an empty line and one of separators only: neither holds a row.
inline bool WordLineHasColumns(std::string_view line)
{
    return line.find_first_not_of(WordColumnSeparators) != std::string_view::npos;
}
