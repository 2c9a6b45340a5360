// The help page "Erläuterung der Parameter" of every edition: its mark-up from the
// edition's record, and the text column fitted to the widest title.
#include "game/shell/leveleditor/lepage.h"

#include "vexa/core/font/font.h"
#include "vexa/gui/markup/page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The paragraphs' texts start at this x unless a title needs more room; the titles are
// drawn in the options page's bold face.
constexpr int HelpColumn = 200;
constexpr int HelpTitleGap = 12;
constexpr const char* HelpTitleFont = "arial16b";
constexpr const char* HelpTitleEnd = "</b><leftborder=200>";

void append_paragraph(std::string& text, const LeHelpParagraph& paragraph)
{
    text += std::string("<b>") + paragraph.title + HelpTitleEnd + paragraph.body + "<leftborder=10>\n\n";
}

// The steps of making a training set that every edition's page shows.
void append_word_list_steps(std::string& text)
{
    text += "So entsteht ein eigenes Trainingsset:\n"
            "1. Die Seite \"W\366rter\" \366ffnen.\n"  // "1. Die Seite \"Wörter\" öffnen.\n"
            "2. \"Neues Stufenset\" w\344hlen und einen Namen eingeben.\n"
            "3. Die W\366rter aller Stufen l\366schen.\n"  // "3. Die Wörter aller Stufen löschen.\n"
            "4. W\366rter eingeben oder eine W\366rterliste einf\374gen und die Stufen ankreuzen, die sie verwenden.\n"
            "5. Unter \"Einstellungen\" die Parameter anpassen und die Stufen unter \"Test\" ausprobieren.\n";
}

} // namespace

void BuildLeHelpPage(std::string& text, const LeHelpPage& page)
{
    char height[24];
    std::snprintf(height, sizeof height, "<ysize=%d>", page.height);
    text += height;
    text += "Hier werden die Parameter kurz erl\344utert, eine ausf\374hrliche Beschreibung finden Sie im "
            "<link=liBegleitheft,Begleitheft>.\n\n";
    for (int i = 0; i < page.paragraphCount; i++)
        append_paragraph(text, page.paragraphs[i]);
    text += page.stepsTitle;
    append_word_list_steps(text);
    text += page.closing;
}

void FitLeHelpColumn(std::string& text)
{
    int font = vxmarkup_font(HelpTitleFont), widest = 0;
    for (size_t end = text.find(HelpTitleEnd); end != std::string::npos; end = text.find(HelpTitleEnd, end + 1)) {
        size_t start = text.rfind("<b>", end);
        if (start != std::string::npos)
            widest = std::max(widest, vxfont_textwidth(font, text.substr(start + 3, end - start - 3).c_str()));
    }
    int column = std::max(HelpColumn, 10 + widest + HelpTitleGap);
    if (column == HelpColumn)
        return;
    std::string moved = "</b><leftborder=" + std::to_string(column) + ">";
    for (size_t at = text.find(HelpTitleEnd); at != std::string::npos; at = text.find(HelpTitleEnd, at + moved.size()))
        text.replace(at, std::strlen(HelpTitleEnd), moved);
}
