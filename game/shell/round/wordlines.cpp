// The lines of the level set's texts and the fields of a word line.
#include "game/shell/round/wordlines.h"

#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <utility>

namespace {

std::string g_kept;   // the word lines of the last game's start

} // namespace

bool WordLineNext(WordLineReader& r, std::string* line)
{
    const std::string& text = *r.text;
    if (r.at >= text.size())
        return false;
    // The first of byte c at or after the line's start.
    auto next = [&](int i, char c) {
        if (!r.known[i] || r.next[i] < r.at) {
            const void* p = std::memchr(text.data() + r.at, c, text.size() - r.at);
            r.next[i] = p ? size_t(static_cast<const char*>(p) - text.data()) : std::string::npos;
            r.known[i] = true;
        }
        return r.next[i];
    };
    size_t lineFeed = next(0, '\n');
    size_t end = lineFeed == std::string::npos ? text.size() : lineFeed + 1;
    if (end - r.at > WordLineRoom)
        end = r.at + WordLineRoom;
    // The line's text ends at its CR or LF, and with zeroEnds at a zero byte as well: a word
    // would keep a length longer than its letters.
    size_t cut = std::min({end, lineFeed, next(1, '\r'), r.zeroEnds ? next(2, '\0') : std::string::npos});
    line->assign(text, r.at, cut - r.at);
    r.at = end;
    return true;
}

std::string WordLineTrim(const std::string& text, const char* blanks)
{
    size_t a = text.find_first_not_of(blanks);
    if (a == std::string::npos)
        return "";
    size_t b = text.find_last_not_of(blanks);
    return text.substr(a, b - a + 1);
}

int WordLineSplit(const std::string& line, std::string* fields, int room)
{
    int n = 0;
    size_t at = 0;
    while (n < room) {
        size_t comma = line.find(',', at);
        fields[n++] = line.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return n;
}

int WordLineNextFields(WordLineReader& r, const char* blanks, std::string* fields, int room)
{
    std::string line;
    return WordLineNext(r, &line) ? WordLineSplit(WordLineTrim(line, blanks), fields, room) : 0;
}

int32_t WordLineNumber(const std::string& text)
{
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int32_t(v);
}

int32_t WordLineExit(int32_t exit)
{
    return exit >= 1 && exit <= 9 ? exit : 1;
}

void WordLinesKeep(std::string lines)
{
    g_kept = std::move(lines);
    ChdirDataDir();
    if (!WriteWordLines(g_kept))
        LogPrintf("  wrd.txt kann nicht geschrieben werden");
}

const std::string& WordLinesKept()
{
    return g_kept;
}

void WordLinesRead(void (*parse)(const std::string& lines))
{
    LogPrintf("Lese W\366rter");  // "Lese Wörter"
    parse(g_kept);
    LogPrintf("  %d W\366rter gelesen", WordCount.load());  // "  %d Wörter gelesen"
    ChdirProgramDir();
}
