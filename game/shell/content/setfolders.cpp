// The content-set tables and what a set folder tells about itself: its name, the
// editions it serves and its display name.
#include "game/shell/content/contentsets.h"

#include "game/shell/edition.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/strings.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The row storage behind the six tables. Charsets, sounds and both colour kinds share the size
// MaxOtherSets.
ContentSetRow g_levelRows[MaxLevelSets];
ContentSetRow g_pictureRows[MaxPictureSets];
ContentSetRow g_charsetRows[MaxOtherSets];
ContentSetRow g_soundRows[MaxOtherSets];
ContentSetRow g_gameColorRows[MaxOtherSets];
ContentSetRow g_menuColorRows[MaxOtherSets];

constexpr int kCompatRoom = 65536;   // a marker further on in "_compat.txt" is not seen
constexpr int kNameRoom = 4096;      // the part of "_name.txt" read for its first line

// Up to room bytes from the start of the file; false when it cannot be opened.
bool read_start(const std::string& name, std::string& out, int room)
{
    int fd = vxfile_openread(name.c_str());
    if (fd < 0)
        return false;
    // The buffer is sized to room first and then cut to the bytes read. A read error after some
    // data still returns true with what was read.
    out.assign((size_t)room, '\0');
    size_t got = 0;
    while (got < (size_t)room) {
        ssize_t n = read(fd, &out[got], (size_t)room - got);
        // A read cut short by a signal is tried again instead of ending the file early.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += (size_t)n;
    }
    close(fd);
    out.resize(got);
    return true;
}

} // namespace

// Each table is bound to its row array above and to that array's size.
ContentSetTable LevelSets{g_levelRows, MaxLevelSets, {0}};
ContentSetTable PictureSets{g_pictureRows, MaxPictureSets, {0}};
ContentSetTable Charsets{g_charsetRows, MaxOtherSets, {0}};
ContentSetTable SoundSets{g_soundRows, MaxOtherSets, {0}};
ContentSetTable GameColorSets{g_gameColorRows, MaxOtherSets, {0}};
ContentSetTable MenuColorSets{g_menuColorRows, MaxOtherSets, {0}};

ContentSetTable& ContentSetTableOf(ContentSetKind kind)
{
    // MenuColorSetKind falls out of the switch, and MenuColorSets is returned after it.
    switch (kind) {
    case LevelSetKind:
        return LevelSets;
    case PictureSetKind:
        return PictureSets;
    case CharsetKind:
        return Charsets;
    case SoundSetKind:
        return SoundSets;
    case GameColorSetKind:
        return GameColorSets;
    case MenuColorSetKind:
        break;
    }
    return MenuColorSets;
}

const char* ContentSetPrefix(ContentSetKind kind)
{
    // The order must match ContentSetKind, because kind indexes this array directly.
    static const char* const prefixes[] = {"levels", "avatar", "charset", "sound", "graphic_game", "graphic_menu"};
    return prefixes[kind];
}

bool IsSetFolderName(const char* name, const char* prefix)
{
    size_t n = std::strlen(prefix);
    // The length is checked first, so "charset0012" fails. Only the prefix part is compared
    // without case: "CharSet012" matches "charset".
    if (std::strlen(name) != n + 3)
        return false;
    for (size_t i = 0; i < n; i++)
        if (vxchar_tolower((unsigned char)name[i]) != vxchar_tolower((unsigned char)prefix[i]))
            return false;
    for (size_t i = n; i < n + 3; i++)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

bool SetServesEdition(const char* folder)
{
    std::string text;
    // The marker may stand anywhere in the first 64 KiB. A missing or unreadable file serves no
    // edition.
    return read_start(std::string(folder) + "/_compat.txt", text, kCompatRoom) &&
           text.find(CurrentEdition().marker) != std::string::npos;
}

bool ReadSetDisplayName(const char* folder, char* out, int room)
{
    std::string text;
    // A room of 0 or less is refused before out is touched.
    if (room <= 0 || !read_start(std::string(folder) + "/_name.txt", text, kNameRoom))
        return false;
    // The three-character string includes the NUL, so the line ends at a CR, an LF or a NUL byte.
    size_t end = text.find_first_of(std::string("\r\n\0", 3));
    if (end == std::string::npos)
        end = text.size();
    // One byte is kept for the terminator: with room 4, "Tiere" becomes "Tie".
    if (end > (size_t)room - 1)
        end = (size_t)room - 1;
    std::memcpy(out, text.data(), end);
    out[end] = 0;
    return true;
}
