// The columns of a word line.
#include "game/shell/round/wordcolumns.h"

int WordLineColumns(std::string_view line, std::string* columns, int room)
{
    int n = 0;
    // Separator runs are skipped at each step; end is npos for a line's last column, whose substr
    // then runs to the end. Example: ",a;;b " yields "a" and "b", n = 2.
    size_t at = line.find_first_not_of(WordColumnSeparators);
    while (n < room && at != std::string_view::npos) {
        size_t end = line.find_first_of(WordColumnSeparators, at);
        columns[n++].assign(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        at = line.find_first_not_of(WordColumnSeparators, end);
    }
    return n;
}
