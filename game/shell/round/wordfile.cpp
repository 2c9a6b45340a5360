// The word files of a level set and the shuffled picks from them.
#include "game/shell/round/round.h"
#include "game/shell/round/teachertext.h"
#include "game/shell/round/wordcolumns.h"
#include "game/shell/round/wordlines.h"

#include "game/shell/edition.h"
#include "game/shell/filebytes.h"
#include "game/shell/log.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/random.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

WordFileRow* WordFileRows = nullptr;
int32_t WordFileRowCount = 0;
int32_t WordFileCapacity = 0;

namespace {

constexpr int32_t GrowRows = 100;
// The text store grows by blocks that never move, so the rows point into them.
constexpr size_t TextBlock = 64 * 1024;
constexpr size_t RowTextRoom = size_t(WordFileColumns) * WordFileFieldRoom;

std::vector<WordFileRow> g_rows;
std::vector<std::unique_ptr<char[]>> g_blocks;
size_t g_blockFree = 0;   // bytes left at the end of the last block

// A new room of rows, logged. The room doubles, so a long file grows it a few times.
void setRoom(size_t rows)
{
    g_rows.resize(rows);
    WordFileRows = g_rows.data();
    WordFileCapacity = int32_t(rows);
    LogPrintf("  wrd2cnt=%d", WordFileCapacity);
}

void growRoom()
{
    setRoom(std::max(g_rows.size() + GrowRows, g_rows.size() * 2));
}

// Where the next text goes; a row's first column makes room for the row's longest text
// in one block.
char* nextText(bool rowStart)
{
    if (rowStart && (g_blocks.empty() || g_blockFree < RowTextRoom)) {
        g_blocks.push_back(std::make_unique<char[]>(TextBlock));
        g_blockFree = TextBlock;
    }
    return g_blocks.back().get() + (TextBlock - g_blockFree);
}

// Appends the row's next column behind its others, cut at 39 characters and at a zero
// byte (a column's text ends there).
void setField(WordFileRow& row, int column, const char* from, size_t length)
{
    length = strnlen(from, std::min<size_t>(length, WordFileFieldRoom - 1));
    char* to = nextText(column == 0);
    std::memcpy(to, from, length);
    to[length] = 0;
    g_blockFree -= length + 1;
    if (column == 0)
        row.column.text = to;
    row.column.count = column + 1;
}

// The columns of a line into a clear row.
void fillRow(WordFileRow& row, const std::string& line)
{
    std::string columns[WordFileColumns];
    int n = WordLineColumns(line, columns, WordFileColumns);
    for (int c = 0; c < n; c++)
        setField(row, c, columns[c].data(), columns[c].size());
}

} // namespace

int32_t LoadWordFile(const char* name)
{
    LogPrintf("  Lade %s", name);
    if (g_rows.empty())
        setRoom(size_t(CurrentEdition().wordFileStartRows > 0 ? CurrentEdition().wordFileStartRows : GrowRows));
    WordFileRowCount = 0;
    // Saved by a teacher's editor: in UTF-8 as well as in Windows-1252.
    std::string bytes;
    if (!ReadTeacherFile(name, &bytes))
        return 0;
    // A line ended by a lone CR ends there; the file itself is never rewritten.
    for (size_t i = 0; i < bytes.size(); i++)
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            bytes[i] = '\n';
    std::fill(g_rows.begin(), g_rows.end(), WordFileRow{});
    g_blocks.clear();
    g_blockFree = 0;
    int32_t count = 0;
    // A longer line goes on as the next line; a zero byte does not end one.
    WordLineReader lines = {&bytes, 0, false};
    for (std::string line; WordLineNext(lines, &line);) {
        if (!WordLineHasColumns(line))
            continue;
        if (size_t(count) == g_rows.size())
            growRoom();
        fillRow(g_rows[size_t(count)], line);
        count++;
    }
    WordFileRowCount = count;
    return count;
}

void FreeWordFile()
{
    std::vector<WordFileRow>().swap(g_rows);
    g_blocks.clear();
    g_blockFree = 0;
    WordFileRows = nullptr;
    WordFileRowCount = 0;
    WordFileCapacity = 0;
}

void ShuffleIndices(int32_t* indices, int32_t n, int32_t total, int32_t room)
{
    if (!indices || n < 1)
        return;
    std::vector<int> block(size_t(n), 0);
    for (int64_t start = 0; start < total; start += n) {
        // Every block draws a whole permutation, so the picks are the same whatever the
        // room; only what fits is written.
        vxrandom_permutation(block.data(), n);
        for (int64_t i = 0; i < n && start + i < room; i++)
            indices[start + i] = block[size_t(i)];
    }
}

bool WriteWordLines(const std::string& lines)
{
    std::string temp = "wrd.txt." + std::to_string(getpid()) + ".tmp";
    std::string tempName = vxpath_resolve(temp.c_str());
    std::FILE* f = vxfile_open(temp.c_str(), "wb");
    if (!f)
        return false;
    bool written = std::fwrite(lines.data(), 1, lines.size(), f) == lines.size();
    written = std::fclose(f) == 0 && written;
    if (written && SyncPath(tempName.c_str()) &&
        std::rename(tempName.c_str(), vxpath_resolve("wrd.txt").c_str()) == 0)
        return true;
    std::remove(tempName.c_str());
    return false;
}
