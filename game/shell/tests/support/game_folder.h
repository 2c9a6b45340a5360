// A game's program folder for tests: the game colour set with a plain picture of each
// panel at the size the shipped pictures have, an animal picture set, success pictures,
// a sound set and the champion, each picture one colour of its own (the constants
// below), so a test tells every panel by its pixels. Later shell tests add what they
// need (a menu colour set, level sets) beside it.
//
//   BuildGameProgramFolder(run.program.path());
#pragma once

#include "vexa/core/image/image.h"
#include "vexa/core/options/cfgstr.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace game_folder {

// The panels' colours (0xRRGGBB; never black, which is transparent).
constexpr int32_t Background = 0x203040;
constexpr int32_t Title = 0x405060;
constexpr int32_t InfoBackground = 0x304050;
constexpr int32_t GameField = 0x106010;
constexpr int32_t SeparatorLine = 0xC0C0C0;
constexpr int32_t TimeBar = 0x808000;
constexpr int32_t TimePointer = 0xFF8000;
constexpr int32_t BarChart = 0x102010;
constexpr int32_t MainMenu[4] = {0x600000, 0x700000, 0x800000, 0x900000};   // normal, blink, over, pressed
constexpr int32_t Info[3] = {0x000060, 0x000080, 0x0000A0};                   // normal, over, pressed
constexpr int32_t InfoBar = 0x404040;
constexpr int32_t StartButton[3] = {0xE0E000, 0xD0D000, 0xA0A000};            // blink frames, pressed
constexpr int32_t Success = 0xFFD700;
constexpr int32_t Champion = 0xC0A000;
constexpr int32_t AnimalEffect = 0x00C0C0;
// Level icon n (1..12) and difficulty icon n (1..3).
constexpr int32_t LevelIcon(int n) { return 0x200010 + n * 0x000A00; }
constexpr int32_t DifficultyIcon(int n) { return 0x002000 + n * 0x0A; }
// The animal of level l and difficulty d.
constexpr int32_t Animal(int l, int d) { return 0x500000 + l * 0x000800 + d * 0x10; }

// Sizes of the shipped pictures.
constexpr int TimeBarSize[2] = {360, 40};
constexpr int TimePointerSize[2] = {12, 38};
constexpr int ButtonSize[2] = {170, 38};
constexpr int InfoBarSize[2] = {30, 170};
constexpr int IconSize[2] = {250, 34};
constexpr int StartButtonSize[2] = {300, 100};
constexpr int AnimalSize[2] = {360, 280};

// A picture file of one colour (PCX, or any type the library writes by its name).
inline void PutPlainPicture(const std::string& path, int w, int h, int32_t colour)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    vxImage p("xs=%d,ys=%d,truecolor,bgcolor=%06X,nostdout", w, h, unsigned(colour));
    p.save("%s", vxcfgstr_quote(path.c_str()).c_str());
}

// A PCM WAV file of 16-bit mono samples at 8000 Hz.
inline std::string WavBytes(size_t samples)
{
    std::string w = std::string("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data", 40);
    uint32_t bytes = uint32_t(samples * 2);
    for (int i = 0; i < 4; i++)
        w.push_back(char(bytes >> (8 * i)));
    for (size_t i = 0; i < samples; i++) {
        int16_t v = int16_t((i % 40) * 800 - 16000);
        w.push_back(char(v & 0xFF));
        w.push_back(char((v >> 8) & 0xFF));
    }
    uint32_t riff = uint32_t(w.size()) - 8;
    for (int i = 0; i < 4; i++)
        w[4 + i] = char(riff >> (8 * i));
    return w;
}

inline void PutFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The game colour set of D1 and D3 ("-d1" titles unless another suffix is given).
inline void AddGameColorSet(const std::string& program, const std::string& set = "graphic_game001",
                            const std::string& suffix = "-d1")
{
    std::string d = program + "/" + set + "/";
    PutPlainPicture(d + "background.pcx", 1024, 768, Background);
    PutPlainPicture(d + "titel" + suffix + ".pcx", 370, 130, Title);
    PutPlainPicture(d + "infobg.pcx", 290, 237, InfoBackground);
    PutPlainPicture(d + "gamefield.pcx", 621, 501, GameField);
    PutPlainPicture(d + "trennlinie.pcx", 621, 3, SeparatorLine);
    PutPlainPicture(d + "timebar.pcx", TimeBarSize[0], TimeBarSize[1], TimeBar);
    PutPlainPicture(d + "timebar_t.pcx", TimePointerSize[0], TimePointerSize[1], TimePointer);
    PutPlainPicture(d + "balkendiagramm.pcx", 600, 220, BarChart);
    const char* menu[4] = {"hauptmenu", "hauptmenu2", "hauptmenu_m", "hauptmenu_p"};
    for (int i = 0; i < 4; i++)
        PutPlainPicture(d + menu[i] + ".pcx", ButtonSize[0], ButtonSize[1], MainMenu[i]);
    const char* info[3] = {"info", "info_m", "info_p"};
    for (int i = 0; i < 3; i++)
        PutPlainPicture(d + info[i] + ".pcx", ButtonSize[0], ButtonSize[1], Info[i]);
    PutPlainPicture(d + "infobalken.pcx", InfoBarSize[0], InfoBarSize[1], InfoBar);
    for (int n = 1; n <= 12; n++)
        PutPlainPicture(d + "stufe" + std::to_string(n) + ".pcx", IconSize[0], IconSize[1], LevelIcon(n));
    for (int n = 1; n <= 3; n++)
        PutPlainPicture(d + "schwierigkeit" + std::to_string(n) + ".pcx", IconSize[0], IconSize[1], DifficultyIcon(n));
    const char* start[3] = {"startknopf1", "startknopf2", "Startknopf_gedrueckt"};
    for (int i = 0; i < 3; i++)
        PutPlainPicture(d + start[i] + ".pcx", StartButtonSize[0], StartButtonSize[1], StartButton[i]);
}

// The shipped menu colour set, copied.
inline void AddMenuColorSet(const std::string& program, const std::string& set = "graphic_menu001")
{
    std::filesystem::copy(std::string(VEXA_SOURCE_DIR) + "/content/shipped/" + set, program + "/" + set,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// An animal picture set: every level and difficulty, and the effect picture with its
// sound for level 1, difficulty 1.
inline void AddAvatarSet(const std::string& program, const std::string& set = "avatar001")
{
    std::string d = program + "/" + set + "/";
    for (int l = 1; l <= 12; l++)
        for (int df = 1; df <= 3; df++)
            PutPlainPicture(d + "avatar-" + std::to_string(l) + "-" + std::to_string(df) + ".pcx", AnimalSize[0],
                            AnimalSize[1], Animal(l, df));
    PutPlainPicture(d + "avatar-1-1-1.pcx", AnimalSize[0], AnimalSize[1], AnimalEffect);
    PutFile(d + "ton-1-1.wav", WavBytes(800));
    PutPlainPicture(program + "/graphic/champion.pcx", AnimalSize[0], AnimalSize[1], Champion);
}

// Success pictures 1 to count, all of one colour, so the random choice shows the same.
inline void AddSuccessPictures(const std::string& program, int count = 3)
{
    for (int n = 1; n <= count; n++) {
        char name[40];
        std::snprintf(name, sizeof name, "/success/success%03d.pcx", n);
        PutPlainPicture(program + name, AnimalSize[0], AnimalSize[1], Success);
    }
}

// Sound set 1 with a short sound for each of the nine roles.
inline void AddSoundSet(const std::string& program)
{
    const char* roles[9] = {"right", "wrong", "nextlevel", "clack", "gameover", "wall", "wallaway", "fire", "disappear"};
    for (const char* r : roles)
        PutFile(program + "/sound001/" + r + ".wav", WavBytes(400));
}

} // namespace game_folder

// The whole fixture: the game colour set, the animal set, success pictures, sounds.
inline void BuildGameProgramFolder(const std::string& program)
{
    game_folder::AddGameColorSet(program);
    game_folder::AddAvatarSet(program);
    game_folder::AddSuccessPictures(program);
    game_folder::AddSoundSet(program);
    game_folder::AddMenuColorSet(program);
}
