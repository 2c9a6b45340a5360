// The player table: loading, sorting, the selection and a player's settings.
#include "game/shell/players/players.h"

#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/menu/menu.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/find.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

PlayerEntry PlayerTable[MaxPlayers];
std::atomic<int32_t> PlayerCount{0};
std::atomic<int32_t> FirstVisibleRow{0};
char NewPlayerName[80];

namespace {

void copyText(char* out, size_t room, const char* text)
{
    std::snprintf(out, room, "%s", text);
}

// The sort key: lower-cased (ASCII letters), with a test player's first character
// made '|' so the test players come after every other name.
std::string sortKey(const char* name)
{
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    if (!key.empty() && key.find("stufe ") != std::string::npos)
        key[0] = '|';
    return key;
}

int32_t clampTo(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// A level-set folder a settings table may name: "levels" and three digits.
bool isLevelSetFolder(const std::string& folder)
{
    return folder.size() == 9 && folder.compare(0, 6, "levels") == 0 &&
           std::all_of(folder.begin() + 6, folder.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool AddPlayerToList(const char* name, const char* dir)
{
    int32_t n = PlayerCount;
    if (n >= MaxPlayers)
        return false;
    PlayerEntry& row = PlayerTable[n];
    copyText(row.name, sizeof row.name, name);
    copyText(row.dir, sizeof row.dir, dir);
    row.selected = false;
    PlayerCount = n + 1;
    return true;
}

void SortPlayerList()
{
    // A stable sort by the key gives the table of the neighbour-swapping passes.
    int32_t n = PlayerCount;
    std::stable_sort(PlayerTable, PlayerTable + n, [](const PlayerEntry& a, const PlayerEntry& b) {
        return sortKey(a.name) < sortKey(b.name);
    });
}

int32_t SelectedPlayerRow()
{
    int32_t n = PlayerCount;
    for (int32_t i = 0; i < n; i++)
        if (PlayerTable[i].selected)
            return i;
    return 0;
}

void SelectOnlyPlayer(int32_t row)
{
    int32_t n = PlayerCount;
    if (row < 0 || row >= n)
        return;
    for (int32_t i = 0; i < n; i++)
        PlayerTable[i].selected = i == row;
}

std::string GetSelectedPlayerName()
{
    return PlayerCount.load() == 0 ? std::string() : std::string(PlayerTable[SelectedPlayerRow()].name);
}

std::string GetSelectedPlayerDir()
{
    return PlayerCount.load() == 0 ? std::string() : std::string(PlayerTable[SelectedPlayerRow()].dir);
}

std::string GetPlayerPath()
{
    return std::string(DataDir) + "/" + GetSelectedPlayerDir();
}

std::string PlayerNameToDir(const char* name)
{
    std::string own;
    for (const char* p = name; *p; p++) {
        char c = *p;
        if (c >= 'A' && c <= 'Z')
            own += char(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            own += c;
        else
            own += '_';
    }
    return std::string(DataDir) + "/" + CurrentEdition().playerFolder + "/" + own;
}

std::string LookupLevelSetName(const char* folder)
{
    int32_t n = LevelSets.count;
    for (int32_t i = 0; i < n; i++)
        if (std::strcmp(LevelSets.rows[i].folder, folder) == 0) {
            std::string name = LevelSets.rows[i].name;
            name.erase(name.find_last_not_of(' ') + 1);
            return name;
        }
    return "";
}

void LoadPlayerList()
{
    LogPrintf("Lade Liste");
    std::string folder = std::string(DataDir) + "/" + CurrentEdition().playerFolder;
    if (!vxdir_exists(folder.c_str()))
        vxdir_create(folder.c_str());
    RemovePlayerLeftovers(folder.c_str());
    PlayerCount = 0;
    FirstVisibleRow = 0;
    std::vector<std::string> found = vxfile_findbuild((folder + "/*").c_str(), false, true, false);
    for (const std::string& path : found) {
        // Hidden entries are skipped by their own name; the folders above may be hidden
        // (the default data folder lies in "~/.local/share").
        size_t own = path.rfind('/') + 1;
        if (path.compare(own, 1, ".") == 0 || !vxdir_exists(path.c_str()))
            continue;
        char name[80] = {};
        std::string nameFile = path + "/name.txt";
        // A longer name shows its first 79 characters.
        if (!vxfile_exists(nameFile.c_str()) || (!vxfile_readtext(name, sizeof name, nameFile.c_str()) && !name[0]))
            continue;
        if (std::strstr(name, LeTestPlayerName))
            continue;
        std::string dir = std::string(CurrentEdition().playerFolder) + path.substr(path.rfind('/'));
        if (!AddPlayerToList(name, dir.c_str()))
            break;
        LogPrintf("  %s [%s]", name, dir.c_str());
    }
    SortPlayerList();
    SelectOnlyPlayer(0);
    LogPrintf("  ok");
    LoadSelectedPlayerInfo();
    DrawPlayerList();
    PlayerListLoaded = true;
}

void ListeGetStufenInfo(int32_t index, int32_t* level, int32_t* difficulty)
{
    LogPrintf("ListeGetStufenInfo idx=%d", index);
    *level = 1;
    *difficulty = 1;
    if (index < 0 || index >= PlayerCount.load())
        return;
    const PlayerEntry& row = PlayerTable[index];
    std::string table = std::string(DataDir) + "/" + row.dir + "/settings.dbf";
    vxXBase t;
    std::string set;
    if (t.open(table.c_str())) {
        // Values from a damaged or copied table are held to what the writers write.
        *level = clampTo(t.getInt(0, 1), 1, MaxLevel);
        *difficulty = clampTo(t.getInt(1, 1), 1, 3);
        LevelUp = t.getInt(2, 1) != 0;
        copyText(WordSetName, sizeof WordSetName, t.getString(3, 1).c_str());
        set = t.getString(3, 2);
        AllLevelsDone = t.getInt(4, 1) != 0 ? 1 : 0;
        t.close();
    } else {
        // The program's values before any player is read: nothing of the player read
        // before carries over.
        LogPrintf("  %s konnte nicht ge\366ffnet werden", table.c_str());  // "  %s konnte nicht geöffnet werden"
        LogPrintf("  Standardwerte f\374r %s", row.name);  // "  Standardwerte für %s"
        LevelUp = true;
        AllLevelsDone = 0;
        set = CurrentEdition().defaultLevelSet;
        copyText(WordSetName, sizeof WordSetName, LookupLevelSetName(set.c_str()).c_str());
    }
    if (!isLevelSetFolder(set))
        set = CurrentEdition().playerLevelSet;
    if (PortableCopy.load())
        set = "levels001";
    copyText(spielerstufenvz, sizeof spielerstufenvz, set.c_str());
    copyText(LevelSetName, sizeof LevelSetName, LookupLevelSetName(spielerstufenvz).c_str());
    copyText(PlayerName, sizeof PlayerName, row.name);
    // The animal of the level just read (Level and Difficulty still hold the player before).
    if (MenuPicturesLoaded())
        LoadAvatarPictureFor(false, *level, *difficulty);
    LogPrintf("  ok, spielerstufenvz=%s", spielerstufenvz);
}

void LoadSelectedPlayerInfo()
{
    int32_t level = 1, difficulty = 1;
    ListeGetStufenInfo(SelectedPlayerRow(), &level, &difficulty);
    Level = level;
    Difficulty = difficulty;
}

void ScrollToSelection()
{
    int32_t n = PlayerCount, selected = SelectedPlayerRow();
    for (int32_t i = 0; i < n; i++) {
        int32_t first = FirstVisibleRow;
        if (selected >= first && selected < first + PlayerListRows)
            return;
        if (first < n - PlayerListRows && selected >= first + PlayerListRows)
            FirstVisibleRow = first + 1;
        else if (first > 0 && selected < first)
            FirstVisibleRow = first - 1;
        else
            return;
    }
}

namespace {

void moveSelection(int32_t step)
{
    int32_t n = PlayerCount;
    if (n == 0)
        return;
    SelectOnlyPlayer(clampTo(SelectedPlayerRow() + step, 0, n - 1));
    ScrollToSelection();
    LoadSelectedPlayerInfo();
    DrawPlayerList();
}

} // namespace

void SelectNextPlayer()
{
    moveSelection(1);
}

void SelectPreviousPlayer()
{
    moveSelection(-1);
}

namespace {

// A Windows-1252 letter in lower case: A-Z, the accented capitals (not the multiplication
// sign), and the four capitals among the bytes 128-159.
unsigned char lowerLetter(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return (unsigned char)(c + 0x20);
    switch (c) {
    case 0x8A: return 0x9A;   // S with caron
    case 0x8C: return 0x9C;   // OE
    case 0x8E: return 0x9E;   // Z with caron
    case 0x9F: return 0xFF;   // Y with diaeresis
    default: return c;
    }
}

bool sameName(const char* a, const char* b)
{
    for (; *a && *b; a++, b++)
        if (lowerLetter((unsigned char)*a) != lowerLetter((unsigned char)*b))
            return false;
    return *a == *b;
}

} // namespace

bool PlayerFolderHolds(const char* dir, const char* name)
{
    auto trim = [](std::string s) {
        s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    char held[80] = {};
    std::string nameFile = std::string(DataDir) + "/" + dir + "/name.txt";
    if (!vxfile_exists(nameFile.c_str()) || (!vxfile_readtext(held, sizeof held, nameFile.c_str()) && !held[0]))
        return false;
    return trim(held) == trim(std::string(name).substr(0, sizeof held - 1));
}

bool PlayerNameTaken(const char* name)
{
    std::string folder = std::string(DataDir) + "/" + CurrentEdition().playerFolder;
    for (const std::string& path : vxfile_findbuild((folder + "/*").c_str(), false, true, false)) {
        // Hidden entries (work folders of makes and deletes) are no players, as in the list.
        if (path.compare(path.rfind('/') + 1, 1, ".") == 0)
            continue;
        char other[80] = {};
        std::string nameFile = path + "/name.txt";
        if (vxfile_exists(nameFile.c_str()) && (vxfile_readtext(other, sizeof other, nameFile.c_str()) || other[0]) &&
            sameName(other, name))
            return true;
    }
    return false;
}

std::string NewPlayerFolder(const char* name)
{
    std::string folder = PlayerNameToDir(name);
    for (int n = 2; vxdir_exists(folder.c_str()) || vxfile_exists(folder.c_str()); n++) {
        if (n > MaxPlayers)
            return "";
        folder = PlayerNameToDir(name) + "_" + std::to_string(n);
    }
    return folder;
}

bool IsValidNewPlayerName(char* name, std::string* why)
{
    size_t len = std::strlen(name);
    size_t start = 0;
    while (start < len && name[start] == ' ')
        start++;
    while (len > start && name[len - 1] == ' ')
        len--;
    std::memmove(name, name + start, len - start);
    name[len - start] = 0;
    len -= start;
    if (why)
        *why = "Name ung\374ltig oder bereits vorhanden!";  // "Name ungültig oder bereits vorhanden!"
    // A letter without a Windows-1252 form arrives as '?': the name would not be kept whole.
    if (std::strchr(name, '?')) {
        if (why)
            // "Der Name enthält ein Zeichen, das das Spiel nicht schreiben kann (...)."
            *why = "Der Name enth\344lt ein Zeichen, das das Spiel nicht schreiben kann (es steht als \"?\" im "
                   "Namen). Bitte geben Sie den Namen ohne dieses Zeichen ein.";
        return false;
    }
    // The level editor's test player is never listed: such a name would make a player
    // nobody can choose. Names differ by more than the case of their letters; each gets a
    // folder of its own.
    return len > 0 && len <= MaxNewPlayerNameLength && !std::strstr(name, LeTestPlayerName) &&
           PlayerNameToDir(name) != PlayerNameToDir(LeTestPlayerName) && !PlayerNameTaken(name) &&
           !NewPlayerFolder(name).empty();
}
