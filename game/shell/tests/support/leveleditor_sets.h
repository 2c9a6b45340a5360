// Level sets for the level editor's tests: a set folder of edition D1 with twelve word
// files and a 20 x 13 parameter table, and the files' bytes.
#pragma once

#include "vexa/core/dbase/xbase.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline void PutLeFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadLeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// "/woerter05.txt"
inline std::string LeWordFile(int level)
{
    char name[32];
    std::snprintf(name, sizeof name, "/woerter%02d.txt", level);
    return name;
}

// Level n's words are "<tag> n" and then more; the table holds "Stufe" at its start,
// r * 100 + f in record r, field f elsewhere (the header row's "1" .. "12"), "gedreht" in (10, 4),
// "gespiegelt+gedreht" in (10, 9), "1" in (7, 2) and "0" in (8, 2). Without a name the folder has no "_name.txt". Another edition's set
// has its mark and its table's records.
inline void MakeLeSet(const std::string& folder, const char* name, const char* tag, const char* more = "",
                      const char* edition = "#D1#", int records = 20)
{
    PutLeFile(folder + "/_compat.txt", edition);
    if (name)
        PutLeFile(folder + "/_name.txt", name);
    for (int n = 1; n <= 12; n++)
        PutLeFile(folder + LeWordFile(n), std::string(tag) + " " + std::to_string(n) + "\r\n" + more);
    vxXBase db;
    db.create((folder + "/levels01.dbf").c_str(), records, 13, 100);
    db.setString(0, 0, "Stufe");
    for (int r = 0; r < records; r++)
        for (int f = r == 0 ? 1 : 0; f < 13; f++)
            db.setString(r, f, "%d", r * 100 + f);
    db.setString(10, 4, "gedreht");
    db.setString(10, 9, "gespiegelt+gedreht");
    db.setString(7, 2, "1");
    db.setString(8, 2, "0");
    db.close();
}
