// levelgen TABLE.tsv OUT.dbf: writes a level set's parameter table "levels01.dbf" from a
// tab-separated source, the way the level editor saves its settings table: a new table of
// one record per row (the heading row "Stufe", 1..12 first) and 13 character fields
// C0..C12 of 101 characters, the row's label in field 0 and the values of levels 1..12 in
// fields 1..12; every cell is written, a heading row's empty cells as blanks.
//
// The source is UTF-8: "#" starts a comment line; a row is its label alone (a heading) or
// the label and twelve values, separated by tabs. The table holds its cells in
// Windows-1252. The header's date is that of SOURCE_DATE_EPOCH (else 1 January 2026) in
// UTC, so the file is the same at every run. Any fault is reported on standard error as
// "levelgen: TABLE:LINE: what" and nothing is written; the exit status is then 1.
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/platform/text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kFields = 13;              // the label and levels 1..12
constexpr int kCellRoom = 100;           // the editor's tables: fields of 100 + 1 characters
constexpr int64_t kDefaultDate = 1767225600;   // 2026-01-01 00:00 UTC

using Row = std::vector<std::string>;

bool fail(const char* table, int line, const std::string& what)
{
    std::fprintf(stderr, "levelgen: %s:%d: %s\n", table, line, what.c_str());
    return false;
}

std::vector<std::string> split_tabs(const std::string& line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

// The UTF-8 cell in Windows-1252; false when a character has no byte there.
bool to_cp1252(const std::string& utf8, std::string& out)
{
    out = vxplat_utf8_to_cp1252(utf8.c_str());
    return vxplat_cp1252_to_utf8(out.c_str()) == utf8;
}

// Reads the source's rows (cells in Windows-1252); false after reporting a fault.
bool read_rows(const char* table, std::vector<Row>& rows)
{
    std::FILE* f = std::fopen(table, "rb");
    if (!f)
        return fail(table, 0, "cannot be read");
    std::string text;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        text.append(chunk, n);
    std::fclose(f);

    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        number++;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells = split_tabs(line);
        if (cells.size() != 1 && cells.size() != (size_t)kFields)
            return fail(table, number, "a row is a label alone or a label and 12 values, not " +
                                           std::to_string(cells.size()) + " cells");
        Row row;
        for (const std::string& cell : cells) {
            std::string converted;
            if (cell.empty())
                return fail(table, number, "an empty cell");
            if (!to_cp1252(cell, converted))
                return fail(table, number, "\"" + cell + "\" is no Windows-1252 text");
            if ((int)converted.size() > kCellRoom)
                return fail(table, number, "\"" + cell + "\" is longer than 100 characters");
            row.push_back(converted);
        }
        row.resize(kFields);
        rows.push_back(row);
    }
    if (rows.empty())
        return fail(table, number, "no rows");
    return true;
}

int64_t table_date()
{
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch && *epoch) {
        char* end = nullptr;
        long long v = std::strtoll(epoch, &end, 10);
        if (*end == '\0' && v > 0)
            return v;
    }
    return kDefaultDate;
}

bool write_table(const char* out, const std::vector<Row>& rows)
{
    vxXBase db;
    if (!db.create(out, (int)rows.size(), kFields, kCellRoom)) {
        std::fprintf(stderr, "levelgen: %s cannot be created\n", out);
        return false;
    }
    for (size_t r = 0; r < rows.size(); r++)
        for (int f = 0; f < kFields; f++)
            db.writeField(rows[r][(size_t)f].c_str(), (int)r, f);
    db.close();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: levelgen TABLE.tsv OUT.dbf\n");
        return 2;
    }
    // The header's date is the local date of the fixed moment: local time is UTC here.
    setenv("TZ", "UTC", 1);
    tzset();
    vxdate_setnow(table_date());

    std::vector<Row> rows;
    if (!read_rows(argv[1], rows) || !write_table(argv[2], rows))
        return 1;
    return 0;
}
