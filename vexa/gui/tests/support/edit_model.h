// A small model of the editor's text rules without word break, written as a list of
// lines (no grid, no painting): the differential test checks the editor against it, and
// the editor's benchmark runs the same operations on it as its floor.
//
// Rules: typing inserts at the cursor (blanks fill up to a cursor right of the text);
// Enter splits the line; Backspace over nothing but blanks goes back to the previous
// tab stop, at column 0 it joins the line to the previous one's text end; Delete with
// text at or after the cursor deletes the next character, else joins the next line;
// Up and Down snap to the line's text end when no text stands at or right of the
// cursor. The grid's line count follows its own rules: a line is added at the bottom
// when one of the last two lines holds text or the cursor is on the last line; a
// removed line shrinks the grid only while it has more lines than are visible. Its column
// count grows too: typing keeps 5 blank columns behind the line's text and the cursor
// (10 more at a time) and the last cell blank; a join widens it to hold both lines.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

struct EditModel {
    std::vector<std::string> lines{std::string()};
    int line = 0, col = 0;
    int tab = 8;
    int visible = 1;   // the editor's visible lines
    int columns = 1;   // the grid's column count

    static void trim(std::string& s)
    {
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
    }
    int count() const { return (int)lines.size(); }
    int textEnd(int l) const
    {
        const std::string& s = lines[l];
        size_t n = s.size();
        while (n > 0 && s[n - 1] == ' ')
            n--;
        return (int)n;
    }
    void snap()
    {
        col = std::min(col, textEnd(line));
    }

    // ---- loading and reading ----
    void setText(const std::string& text)
    {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t i = 0; i <= text.size(); i++) {
            if (i < text.size() && text[i] != '\n')
                continue;
            size_t end = i;
            if (end > start && text[end - 1] == '\r')
                end--;
            out.emplace_back(text, start, end - start);
            trim(out.back());
            start = i + 1;
        }
        while (out.size() > 1 && out.back().empty())
            out.pop_back();
        if (out.size() < lines.size())
            out.resize(lines.size());
        lines = std::move(out);
    }
    std::string getText() const
    {
        std::string out;
        size_t total = 1;
        for (const std::string& s : lines)
            total += s.size() + 1;
        out.reserve(total);
        for (const std::string& s : lines) {
            out += s;
            out += '\n';
        }
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        out += '\n';
        return out;
    }

    // ---- the grid's line count ----
    void insertLine(int l)
    {
        int n = count();
        bool grow = !lines[n - 1].empty() || (n > 1 && !lines[n - 2].empty()) || line >= n - 1;
        if (grow)
            lines.emplace_back();
        lines.insert(lines.begin() + l + 1, std::string());
        if (!grow)
            lines.pop_back();
    }
    void deleteLine(int l)
    {
        int n = count();
        lines.erase(lines.begin() + l);
        if (count() < std::max(std::min(n, visible), 1))
            lines.emplace_back();
    }

    // ---- keys ----
    void type(char ch)
    {
        std::string& s = lines[line];
        int used = (int)s.size();
        if (columns - used < 5 || col + 5 > columns)
            columns += 10;
        if (std::max(used, col) >= columns - 1)
            columns += 10;
        if ((size_t)col > s.size())
            s.resize(col, ' ');
        s.insert(s.begin() + col, ch);
        trim(s);
        col++;
    }
    void enter()
    {
        insertLine(line);
        std::string& s = lines[line];
        if ((size_t)col < s.size()) {
            lines[line + 1] = s.substr(col);
            s.resize(col);
            trim(s);
        }
        line++;
        col = 0;
    }
    void backspace()
    {
        if (col > 0) {
            std::string& s = lines[line];
            bool blanks = true;
            for (int i = 0; i < col && i < (int)s.size(); i++)
                blanks = blanks && s[i] == ' ';
            int n = blanks ? (col - 1) % tab + 1 : 1;
            for (int i = 0; i < n; i++) {
                col--;
                if ((size_t)col < s.size())
                    s.erase(col, 1);
            }
            trim(s);
        } else if (line > 0) {
            int prev = line - 1;
            int used = (int)lines[prev].size(), next = (int)lines[line].size();
            if (used + next >= columns)
                columns += used + next - columns + 1;
            col = used;
            lines[prev] += lines[line];
            deleteLine(line);
            line = prev;
        }
    }
    void del()
    {
        if ((size_t)col < lines[line].size() && col < columns - 1)
            col++;
        else if (line < count() - 1) {
            line++;
            col = 0;
        } else
            return;
        backspace();
    }
    void up()
    {
        if (line > 0)
            line--;
        snap();
    }
    void down()
    {
        if (line < count() - 1)
            line++;
        snap();
    }
    void right()
    {
        if (col < columns - 1) {
            col++;
        } else if (line < count() - 1) {
            col = 0;
            line++;
        }
    }
};
