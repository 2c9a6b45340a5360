// Builds the bytes of a dBASE III table by hand, so that tests can make tables the
// library itself would never write (other field types, deleted records, lying headers).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DbfField {
    std::string name;
    char type;
    int width;
};

// The header (count = number of rows) followed by the rows, each given whole: the
// flag byte and every field's bytes.
inline std::string dbf_bytes(const std::vector<DbfField>& fields, const std::vector<std::string>& rows)
{
    int reclen = 1;
    for (auto& f : fields)
        reclen += f.width;
    int hlen = 32 * (int)fields.size() + 33;
    std::string h(32, '\0');
    h[0] = 3;
    h[1] = 24;
    h[2] = 1;
    h[3] = 2;
    uint32_t n = (uint32_t)rows.size();
    for (int i = 0; i < 4; i++)
        h[4 + i] = (char)(n >> (8 * i));
    h[8] = (char)(hlen & 0xFF);
    h[9] = (char)(hlen >> 8);
    h[10] = (char)(reclen & 0xFF);
    h[11] = (char)(reclen >> 8);
    h[29] = 3;
    for (auto& f : fields) {
        std::string d(32, '\0');
        d.replace(0, f.name.size(), f.name);
        d[11] = f.type;
        d[16] = (char)(f.width & 0xFF);
        d[17] = (char)(f.type == 'C' ? f.width >> 8 : 0);
        h += d;
    }
    h += '\x0d';
    for (auto& r : rows)
        h += r;
    return h;
}
