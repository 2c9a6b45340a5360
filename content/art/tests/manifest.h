// The art generator's manifest (content/art/manifest.txt): every file the art, sounds,
// info and licence generators put into the program folder, with a picture's size.
#pragma once

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

struct ManifestEntry {
    std::string path;   // relative to the program folder
    int width = -1;     // -1: no picture
    int height = -1;
};

// The paths of a pattern: {a..b} numbers (as wide as a when a starts with 0), {x,y} words.
inline std::vector<std::string> ExpandManifestPattern(const std::string& pattern)
{
    size_t open = pattern.find('{');
    if (open == std::string::npos)
        return {pattern};
    size_t close = pattern.find('}', open);
    if (close == std::string::npos)
        return {pattern};
    std::string body = pattern.substr(open + 1, close - open - 1);
    std::vector<std::string> items;
    std::smatch m;
    if (std::regex_match(body, m, std::regex("(\\d+)\\.\\.(\\d+)"))) {
        int width = m[1].str()[0] == '0' ? int(m[1].length()) : 1;
        for (int n = std::stoi(m[1]); n <= std::stoi(m[2]); n++) {
            std::string s = std::to_string(n);
            items.push_back(std::string(size_t(width) > s.size() ? width - s.size() : 0, '0') + s);
        }
    } else {
        size_t start = 0;
        for (size_t comma; (comma = body.find(',', start)) != std::string::npos; start = comma + 1)
            items.push_back(body.substr(start, comma - start));
        items.push_back(body.substr(start));
    }
    std::vector<std::string> out;
    for (const std::string& item : items)
        for (std::string& p : ExpandManifestPattern(pattern.substr(0, open) + item + pattern.substr(close + 1)))
            out.push_back(std::move(p));
    return out;
}

inline std::vector<ManifestEntry> ReadManifest(const std::string& file)
{
    std::vector<ManifestEntry> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string pattern, w, h;
        if (!(words >> pattern >> w))
            continue;
        ManifestEntry e;
        if (w != "-") {
            words >> h;
            e.width = std::stoi(w);
            e.height = std::stoi(h);
        }
        for (std::string& p : ExpandManifestPattern(pattern)) {
            e.path = std::move(p);
            out.push_back(e);
        }
    }
    return out;
}

inline bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
