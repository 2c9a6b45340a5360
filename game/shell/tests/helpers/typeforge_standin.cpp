// A stand-in for the character-set generator: reads "script.txt" from its current folder
// and writes sheets of the game's size (896 x 224, cells of 56 x 56) in the script's
// background colour for every "save=" line, the mask-derived "c2" sheets from the "c1"
// ones, and "unterstrich.pcx" when asked. It notes its folder in "standin-cwd.txt".
// A line "exit=N" ends it at once with code N.
#include "vexa/core/image/image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

int colourOf(const char* text)
{
    int r = 0, g = 0, b = 0;
    std::sscanf(text, "(%d,%d,%d", &r, &g, &b);
    return (r << 16) | (g << 8) | b;
}

void sheet(const char* name, int background, int glyph)
{
    vxImage s("xs=896,ys=224,truecolor,nostdout");
    s.clear(background);
    s.fillRect(20, 10, 16, 36, glyph);   // a stroke in the first cell
    s.save("%s", name);
}

} // namespace

int main()
{
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd))
        if (std::FILE* f = std::fopen("standin-cwd.txt", "wb")) {
            std::fputs(cwd, f);
            std::fclose(f);
        }
    std::FILE* script = std::fopen("script.txt", "rb");
    if (!script)
        return 0;
    int background = 0x008000, glyph = 0x00FF00;
    char line[1000];
    while (std::fgets(line, sizeof line, script)) {
        line[std::strcspn(line, "\r\n")] = 0;
        if (std::strncmp(line, "exit=", 5) == 0)
            return std::atoi(line + 5);
        if (std::strncmp(line, "hgfarbe=", 8) == 0)
            background = colourOf(line + 8);
        else if (std::strncmp(line, "zeichenfarbe=", 13) == 0)
            glyph = colourOf(line + 13);
        else if (std::strncmp(line, "save=", 5) == 0)
            sheet(line + 5, background, glyph);
        else if (std::strcmp(line, "unterstrich") == 0) {
            vxImage u("xs=56,ys=6,truecolor,nostdout");
            u.clear(0);
            u.save("unterstrich.pcx");
        }
    }
    std::fclose(script);
    for (const char* kind : {"n", "m", "p"}) {
        std::string from = std::string("c1") + kind + ".pcx";
        if (access(from.c_str(), R_OK) == 0)
            sheet(("c2" + std::string(kind) + ".pcx").c_str(), background, glyph);
    }
    return 0;
}
