// The lines of the level set's texts and the fields of a word line.
#include "game/shell/round/wordlines.h"

#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"

#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

std::string g_kept;   // the word lines of the last game's start

} // namespace

bool WordLineNext(WordLineReader& r, std::string* line)
{
    const std::string& text = *r.text;
    if (r.at >= text.size())
        return false;
    if (!r.lineFeedKnown || r.lineFeed < r.at) {
        r.lineFeed = text.find('\n', r.at);
        r.lineFeedKnown = true;
    }
    size_t end = r.lineFeed == std::string::npos ? text.size() : r.lineFeed + 1;
    if (end - r.at > WordLineRoom)
        end = r.at + WordLineRoom;
    std::string_view chunk(text.data() + r.at, end - r.at);
    r.at = end;
    // A line ending at a zero byte: a word would keep a length longer than its letters.
    size_t cut = chunk.find_first_of(r.zeroEnds ? std::string_view("\r\n\0", 3) : std::string_view("\r\n"));
    line->assign(chunk.substr(0, cut));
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
