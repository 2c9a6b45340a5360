// Steps of the level editor's page in the open options dialog (headless) that every
// edition's test takes: the parameter table written back whole when "Einstellungen" is
// left, and typed words saved when the dialog switches to another tab.
#pragma once

#include "game/shell/options/options.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/tests/support/leveleditor_sets.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/table/table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The main code of the page's element (-1 when the page lacks it).
inline int LeElementCode(const char* name)
{
    auto* head = static_cast<vxElementHeader*>(GamePage->element(name));
    return head ? head->codes[0] : -1;
}

// On "Einstellungen": the table shows records rows of 13 cells; the switch to "Wörter"
// writes "levels01.dbf" of the set folder with as many records.
inline void ExpectLeTableWrittenWhole(const std::string& set, int records)
{
    auto* table = static_cast<vxTable*>(GamePage->element("tabSettings"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows, records);
    EXPECT_EQ(table->columns, 13);
    GamePage->setValue("tabLE", 1);
    ASSERT_TRUE(HandleOptionsEvent(LeElementCode("tabLE")));
    vxXBase db;
    ASSERT_TRUE(db.open((set + "/levels01.dbf").c_str()));
    EXPECT_EQ(db.getRecordCount(), records);
    EXPECT_EQ(db.getFieldCount(), 13);
}

// On "Wörter": words typed, then a switch to the dialog's tab and Escape. The words are in
// level 1's file of the set when the switch is done and the lock of the data folder is
// gone, also after the close.
inline void ExpectWordsSavedOnTabSwitch(const std::string& data, const std::string& set, const char* words, int tab)
{
    ASSERT_GE(GamePage->findElement("ed"), 0);
    EXPECT_TRUE(std::filesystem::exists(data + "/le-d_lock"));
    GamePage->clear("ed");
    GamePage->setText("ed", words);
    GamePage->setValue("tab", tab);
    ASSERT_TRUE(HandleOptionsEvent(LeElementCode("tab")));
    EXPECT_FALSE(std::filesystem::exists(data + "/le-d_lock"));
    std::string saved = ReadLeFile(set + LeWordFile(1));
    for (const char* p = words; *p;) {
        const char* end = p;
        while (*end && *end != '\n')
            end++;
        EXPECT_NE(saved.find(std::string(p, end)), std::string::npos) << saved;
        p = *end ? end + 1 : end;
    }
    EXPECT_FALSE(HandleOptionsEvent(vxkey_escape));
    EXPECT_FALSE(std::filesystem::exists(data + "/le-d_lock"));
}
