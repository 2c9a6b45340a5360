// Mark-up pages with lists, combo boxes, editors and terminals: where the tags place them,
// and what the page's operations by name do with them.
#include "vexa/core/font/font.h"
#include "vexa/core/image/target.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/editor/edit.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/richtext/rtfedit.h"
#include "vexa/gui/terminal/terminal.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/widgets/combobox.h"
#include "vexa/gui/widgets/listbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int a16() { return vxfont_arial16(); }

struct MarkupElements : testing::Test {
    void SetUp() override
    {
        vxplat_start();
        vxcurwin_reset();
        vxredraw_clear();
    }
    void TearDown() override { vxcurwin_reset(); }
};

template <class T> T* element(const vxGUIScript& page, const char* name)
{
    return static_cast<T*>(page.element(name));
}

std::string terminal_line(const vxTerminal* t, int y)
{
    std::string s;
    for (int x = 0; x < t->columns; x++)
        s += char(t->line(y)[x].ch ? t->line(y)[x].ch : ' ');
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST_F(MarkupElements, ListsFlowInTheLineAndEndIt)
{
    vxtest_window t("test,xs=600,ys=400,bgcolor=ffffff");
    vxGUIScript page;
    page.show("Farbe <combobox=cb,entries=Rot|Blau,xs=80,yoffs=3>und <listbox=lb,xs=120,ys=60>danach"
              "<terminal=term,lines=3,columns=20>Ende");
    auto* cb = element<vxComboBox>(page, "cb");
    auto* lb = element<vxListBox>(page, "lb");
    auto* term = element<vxTerminal>(page, "term");
    ASSERT_TRUE(cb && lb && term);
    // Inline: the combo box at the pen, 2 above the line plus its yoffs; the list box after
    // the words that follow it, 2 above the line.
    EXPECT_EQ(cb->head.geometry.x, 10 + vxfont_textwidth(a16(), "Farbe "));
    EXPECT_EQ(cb->head.geometry.y, 11);
    EXPECT_EQ(lb->head.geometry.x, vxelem_rightedge(&cb->head) + vxfont_textwidth(a16(), "und "));
    EXPECT_EQ(lb->head.geometry.y, 8);
    // A list box ends the line: the words after it start at the left margin below it.
    int afterList = vxelem_bottomedge(&lb->head);
    // The terminal is a block with a gap of 5 below it, and leaves the page's target alone.
    EXPECT_EQ(term->head.geometry.x, 10 + vxfont_textwidth(a16(), "danach"));
    EXPECT_EQ(term->head.geometry.y, afterList - 2);
    EXPECT_FALSE(term->standardView);
    EXPECT_EQ(vxg_pxmap(), t.win.page.content);
    EXPECT_EQ(page.x, 10 + vxfont_textwidth(a16(), "Ende"));
    EXPECT_EQ(page.y, vxelem_bottomedge(&term->head) + 5);
    // Lists take the page's font.
    EXPECT_EQ(cb->head.fontId, a16());
    EXPECT_EQ(lb->head.fontId, a16());
    EXPECT_EQ(page.elements[2].typeName, "terminal");

    // The rebuild frees them all.
    page.show("<listbox=lb,x=200,xs=50,ys=40>");
    ASSERT_TRUE(element<vxListBox>(page, "lb"));
    EXPECT_EQ(element<vxListBox>(page, "lb")->head.geometry.x, 200);
    EXPECT_EQ(page.element("term"), nullptr);
    EXPECT_EQ(page.y, vxelem_bottomedge(&element<vxListBox>(page, "lb")->head));
}

TEST_F(MarkupElements, ListsAndComboBoxesByName)
{
    vxtest_window t("test,xs=600,ys=400,bgcolor=ffffff");
    vxGUIScript page;
    page.show("<listbox=lb,xs=100,ys=60><listbox=lb,xs=100,ys=60><combobox=cb,xs=80>");
    auto* first = element<vxListBox>(page, "lb");
    auto* second = static_cast<vxListBox*>(page.elements[1].widget);
    auto* cb = element<vxComboBox>(page, "cb");
    ASSERT_TRUE(first && second && cb && first != second);

    // A line is no format: "%%" gives "%", any other '%' stays as it stands.
    EXPECT_TRUE(page.addLine("lb", "50%%"));
    EXPECT_TRUE(page.addLine("lb", "%s%n%d 100%"));
    ASSERT_EQ(first->count, 2);
    EXPECT_EQ(first->lines[0], "50%");
    EXPECT_EQ(first->lines[1], "%s%n%d 100%");
    // Two lists of one name: values reach the first, grey reaches both.
    EXPECT_EQ(second->count, 0);
    EXPECT_EQ(page.setValue("lb", 7), 1);
    EXPECT_EQ(page.getValue("lb"), 1);
    EXPECT_EQ(page.getText("lb"), "%s%n%d 100%");
    EXPECT_FALSE(page.setText("lb", "x"));
    page.grey("lb");
    EXPECT_TRUE(first->head.greyed && second->head.greyed);
    page.ungrey("lb");
    EXPECT_FALSE(first->head.greyed || second->head.greyed);
    std::string name;
    EXPECT_TRUE(page.isElement(first->head.codes[0], "lb"));
    EXPECT_TRUE(page.isElementChanged(first->head.codes[14], "lb"));
    ASSERT_TRUE(page.nameOfCode(second->head.codes[0], &name));
    EXPECT_EQ(name, "lb");
    // Empty: no selection, and the text asked for stays as it was.
    EXPECT_TRUE(page.clear("lb"));
    EXPECT_EQ(first->count, 0);
    EXPECT_EQ(page.getValue("lb"), -1);
    std::string kept = "vorher";
    EXPECT_TRUE(page.getText("lb", &kept));
    EXPECT_EQ(kept, "vorher");

    // The combo box: entries by addLine, chosen by text or index.
    EXPECT_TRUE(page.addLine("cb", "Rot"));
    EXPECT_TRUE(page.addLine("cb", "50%%"));
    EXPECT_EQ(page.getText("cb"), "Rot");
    EXPECT_TRUE(page.setText("cb", "50%"));
    EXPECT_EQ(page.getValue("cb"), 1);
    EXPECT_TRUE(page.setText("cb", "Gelb"));
    EXPECT_EQ(page.getText("cb"), "50%");
    EXPECT_EQ(page.setValue("cb", 0), 1);
    EXPECT_EQ(page.getText("cb"), "Rot");
    EXPECT_TRUE(page.isElement(cb->head.codes[0], "cb"));
    EXPECT_FALSE(page.isElementChanged(cb->head.codes[14], "cb"));
    page.grey("cb");
    EXPECT_TRUE(cb->head.greyed);
    EXPECT_TRUE(page.clear("cb"));
    EXPECT_EQ(cb->count, 0);
    EXPECT_EQ(page.getText("cb"), "");
    EXPECT_EQ(page.getValue("cb"), 0);
}

TEST_F(MarkupElements, EditorsAndTerminalsByName)
{
    vxtest_window t("test,xs=600,ys=400,bgcolor=ffffff");
    vxGUIScript page;
    page.show("<editor=ed,xs=300,ys=100><rtfeditor=rt,xs=200,ys=80>"
              "<terminal=term,lines=3,columns=20,scrollback=50>");
    auto* ed = element<vxEdit>(page, "ed");
    auto* rt = element<vxRTFEdit>(page, "rt");
    auto* term = element<vxTerminal>(page, "term");
    ASSERT_TRUE(ed && rt && term);
    // Blocks one below the other, 4 above the pen.
    EXPECT_EQ(ed->head.geometry.y, 6);
    EXPECT_EQ(rt->head.geometry.x, 10);
    EXPECT_EQ(rt->head.geometry.y, vxelem_bottomedge(&ed->head) - 4);
    EXPECT_EQ(term->head.geometry.y, vxelem_bottomedge(&rt->head) - 2);

    // An editor's text comes back whole however large, and '%' in it is no format.
    std::string big;
    for (int i = 0; big.size() < 1200000; i++)
        big += "Zeile " + std::to_string(i) + " mit 50% und %s\n";
    EXPECT_TRUE(page.setText("ed", big.c_str()));
    std::string back;
    EXPECT_TRUE(page.getText("ed", &back));
    EXPECT_EQ(back.size(), big.size());
    EXPECT_TRUE(back == big);
    EXPECT_EQ(page.getValue("ed"), 0);
    EXPECT_FALSE(page.addLine("ed", "x"));
    EXPECT_TRUE(page.isElementChanged(ed->head.codes[14], "ed"));
    EXPECT_FALSE(page.isElement(ed->head.codes[0], "ed"));
    page.grey("ed");
    EXPECT_TRUE(ed->head.greyed);
    EXPECT_TRUE(page.clear("ed"));
    EXPECT_EQ(page.getText("ed").find("Zeile"), std::string::npos);

    // The rich-text editor adds each text at the end.
    EXPECT_TRUE(page.setText("rt", "Eins "));
    EXPECT_TRUE(page.setText("rt", "Zwei"));
    EXPECT_EQ(page.getText("rt"), "Eins Zwei");
    EXPECT_TRUE(page.isElementChanged(rt->head.codes[14], "rt"));
    EXPECT_TRUE(page.clear("rt"));
    EXPECT_EQ(page.getText("rt"), "");

    // The terminal shows its text from the top; it has no text or value to read.
    std::string lines;
    for (int i = 0; i < 10; i++)
        lines += "Zeile " + std::to_string(i) + "\n";
    EXPECT_TRUE(page.setText("term", lines.c_str()));
    EXPECT_EQ(term->top, 0);
    EXPECT_EQ(terminal_line(term, 0), "Zeile 0");
    EXPECT_EQ(terminal_line(term, 9), "Zeile 9");
    std::string kept = "vorher";
    EXPECT_FALSE(page.getText("term", &kept));
    EXPECT_EQ(kept, "vorher");
    EXPECT_EQ(page.getValue("term"), 0);
    EXPECT_FALSE(page.clear("term"));
    EXPECT_TRUE(page.isElement(term->head.codes[0], "term"));
}

}  // namespace
