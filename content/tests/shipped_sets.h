// The shipped level sets of the current edition in the program folder.
#pragma once

#include "game/shell/content/contentsets.h"
#include "game/shell/state.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The "levelsNNN" folders of dist that serve the current edition, and the edition's template
// of new sets (named template_name), sorted by name.
inline std::vector<std::string> level_set_folders(const std::string& dist, const std::string& template_name)
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dist)) {
        std::string name = e.path().filename().string();
        if (e.is_directory() && (IsSetFolderName(name.c_str(), "levels") || name == template_name) &&
            SetServesEdition(e.path().c_str()))
            out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The bytes of a file ("" when missing).
inline std::string file_bytes(const std::string& path)
{
    return ScratchDir::read(path);
}

// Checks the current edition's level sets in dist: the scan lists the named sets with their
// display names, the edition's folders are exactly those and the template, which equals
// the default set but for its display name, and the default serves this edition alone.
inline void expect_edition_level_sets(const std::string& dist, const std::map<std::string, std::string>& named,
                                      const std::string& default_set, const std::string& template_name,
                                      const std::string& marker)
{
    ScanContentSets(LevelSetKind, dist.c_str());
    std::map<std::string, std::string> listed;
    for (int i = 0; i < LevelSets.count; i++)
        listed[LevelSets.rows[i].folder] = LevelSets.rows[i].name;
    for (const auto& [folder, name] : named)
        EXPECT_EQ(listed[folder], name) << folder;

    std::vector<std::string> expected = {template_name};
    for (const auto& kv : named)
        expected.push_back(kv.first);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(level_set_folders(dist, template_name), expected);
    EXPECT_FALSE(std::filesystem::exists(dist + "/" + template_name + "/_name.txt"));
    for (const auto& e : std::filesystem::directory_iterator(dist + "/" + default_set)) {
        std::string name = e.path().filename().string();
        if (name != "_name.txt") {
            EXPECT_TRUE(file_bytes(e.path()) == file_bytes(dist + "/" + template_name + "/" + name)) << name;
        }
    }
    EXPECT_EQ(file_bytes(dist + "/" + default_set + "/_compat.txt"), marker + "\r\n");
}
