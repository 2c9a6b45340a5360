// The bar chart of the last rounds, the progress bars, the big times, the names, the
// level and difficulty icons and the gradient.
#include "game/shell/panels/panels_internal.h"

#include "game/shell/edition.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/font/font.h"

#include <algorithm>
#include <cstring>

namespace {

int32_t clampTo(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// The height of a bar or of the target line for a mean time.
int32_t chartHeight(int32_t mean)
{
    // A mean is clamped to 50..800 and mapped linearly onto 192..0 pixels. For example, 50 gives
    // 192, 425 gives (800-425)*192/750 = 96, and 800 or slower gives 0.
    return (ChartSlowest - clampTo(mean, ChartFastest, ChartSlowest)) * ChartHeight / (ChartSlowest - ChartFastest);
}

// One progress bar: its frame at (x, y), filled from the bottom to part / whole.
void progressBar(PanelPoint at, int32_t part, int32_t whole, bool full, int32_t colour)
{
    vxImage& frame = PanelPictures.infoBar;
    BackBuffer.put(&frame, at.x, at.y);
    // The frame keeps a 4-pixel border on each side. With an inner height of 100, part 3 and whole
    // 10, the fill is 30 pixels, drawn up from 4 pixels above the frame's bottom. The 64-bit
    // product avoids overflow, a whole of 0 gives no fill, and the clamp stops a part larger than
    // the whole from leaving the frame.
    int32_t inner = frame.pxmap.height - 8;
    if (inner <= 0)
        return;
    int32_t fill = whole > 0 ? int32_t(int64_t(inner) * part / whole) : 0;
    if (full)
        fill = inner;
    fill = clampTo(fill, 0, inner);
    if (fill > 0)
        BackBuffer.fillRect(at.x + 4, at.y + frame.pxmap.height - 4 - fill, frame.pxmap.width - 8, fill, colour);
}

// A character's position in this string is its index into the eleven digit pictures; "." is index
// 10.
const char DigitChars[] = "0123456789.";

// The eleven pictures of a big time: each character drawn at double size over the
// background at the panel's place and halved again, for smooth edges.
void buildDigits(vxImage* digits, PanelPoint at, int32_t colour)
{
    int font = vxfont_arial48();
    int h = vxfont_height(font) / 2;
    OpaquePictures opaque;
    for (int i = 0; i < 11; i++) {
        // Every digit picture uses the width of '0' (the '.' picture uses the width of '.'),
        // halved for the final size, plus 2 spare pixels that drawBigTime trims off.
        int w = vxfont_charwidth(font, i == 10 ? '.' : '0') / 2 + 2;
        vxImage& d = digits[i];
        d.load("xs=%d,ys=%d,truecolor,nostdout", w, h);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                d.setPixel(x, y, BackBuffer.getPixel(at.x + x, at.y + y));
        d.zoom2();
        d.setFontId(font);
        d.drawChar(1, 0, colour, DigitChars[i]);
        d.shrink2();
        d.convert(ImageFormat.load());
    }
}

void drawBigTime(vxImage* digits, PanelPoint at, int32_t colour, int32_t t)
{
    // The digits are built on first use. FreePanelPictures clears them, so the next call builds
    // them again from the current background.
    if (!HasPixels(digits[0]))
        buildDigits(digits, at, colour);
    // A negative time (a negative punish time in a level table) shows as 0.
    if (t < 0)
        t = 0;
    char text[24];
    // For example, t = 1234 gives "12.34" and t = 5 gives "0.05".
    std::snprintf(text, sizeof text, "%d.%02d", t / 100, t % 100);
    int x = at.x;
    for (const char* c = text; *c; c++) {
        const char* d = std::strchr(DigitChars, *c);
        if (!d || !*d)
            continue;
        vxImage& p = digits[d - DigitChars];
        // Each digit is copied without its leftmost and rightmost pixel, so the digits sit side by
        // side with the pen advancing by the copied width.
        int w = p.pxmap.width - 2;
        if (w > 0)
            BackBuffer.put(&p, x, at.y, w, p.pxmap.height, 1, 0);
        x += w;
    }
    FullPresents = 2;
}

// A name fitted into its 260 x 40 panel, a margin from its edges: a long name is made
// smaller, not drawn from edge to edge.
void showName(const char* text, PanelPoint at, int32_t colour, int font)
{
    // The background colour is sampled at a fixed point just left of the player name's panel; a
    // negative sample becomes black.
    int32_t bg = BackBuffer.getPixel(NameBackgroundSample.x, NameBackgroundSample.y);
    if (bg < 0)
        bg = 0;
    OpaquePictures opaque;
    vxImage picture("xs=%d,ys=%d,truecolor,nostdout", NameTextWidth, NameTextHeight);
    picture.clear(bg);
    picture.setFontId(font);
    picture.text(0, 0, colour, text ? text : "");
    uint32_t* px = vxpxmap_ints(&picture.pxmap);
    // Every pure-white pixel of the text picture is replaced by the background colour.
    for (size_t i = 0, n = vxpxmap_pixelcount(&picture.pxmap); px && i < n; i++)
        if ((px[i] & 0xFFFFFF) == 0xFFFFFF)
            px[i] = uint32_t(bg);
    // A text wider than its picture is cut to it.
    int32_t w = std::min(vxfont_textwidth(font, text ? text : ""), NameTextWidth);
    int32_t h = std::min(vxfont_height(font), NameTextHeight);
    // The room inside the margins is 248 x 34. For example, a 600 x 55 text first becomes 371 x
    // 34, which is too wide, so it ends as 248 x 23 (rounded). Only a text that does not fit is
    // scaled.
    const int32_t roomW = NamePanelWidth - 2 * NameMarginX, roomH = NamePanelHeight - 2 * NameMarginY;
    int32_t sw = w, sh = h;
    if (w > 0 && h > 0 && (w > roomW || h > roomH)) {
        sh = roomH;
        sw = int32_t((int64_t(w) * roomH + h / 2) / h);
        if (sw > roomW) {
            sh = int32_t((int64_t(sh) * roomW + sw / 2) / sw);
            sw = roomW;
        }
        sw = std::max(sw, 1);
        sh = std::max(sh, 1);
    }
    picture.convert("directx");
    vxImage panel("xs=%d,ys=%d,directx,nostdout", NamePanelWidth, NamePanelHeight);
    panel.clear(bg);
    if (w > 0 && h > 0)
        panel.stretchPut(&picture, NameMarginX, (NamePanelHeight - sh) / 2, sw, sh, 0, 0, w, h);
    BackBuffer.put(&panel, at.x, at.y);
}

void showIcon(vxImage* icons, int count, int32_t n, PanelPoint at)
{
    // The level or difficulty is 1-based and clamped into 1..count. The old icon is covered first
    // with the colour sampled just above and left of the icon's corner.
    n = clampTo(n, 1, count);
    int32_t colour = BackBuffer.getPixel(at.x - 1, at.y - 1);
    BackBuffer.fillRect(at.x, at.y, icons[0].pxmap.width, icons[0].pxmap.height, colour < 0 ? 0 : colour);
    BackBuffer.put(&icons[n - 1], at.x, at.y);
    FullPresents = 2;
}

} // namespace

void DrawInfoBar(bool full)
{
    int32_t perRound = WordsPerRound;
    progressBar(ProgressBarPlace, WordsDone, perRound, full, WordsBarColour);
    int32_t needed = erfolgskontrolle_cnt;
    // The second bar is drawn only when more than one successful round is required.
    if (needed > 1)
        progressBar(SecondProgressBarPlace, SuccessfulRounds, needed, full, RoundsBarColour);
    FullPresents = 2;
}

void DrawBarChart()
{
    BackBuffer.put(&PanelPictures.barChart, BarChartPlace.x, BarChartPlace.y);
    if (erfolgskontrolle_cnt.load() != 0) {
        int32_t target = erfolgskontrolle_sek;
        // The line stays inside the chart: a target beyond its scale lies on its edge.
        int32_t y = ChartLineBase - chartHeight(target);
        int32_t colour = bargraph_glinecol;
        int32_t shown = target < 0 ? 0 : target;
        char text[24];
        std::snprintf(text, sizeof text, "%d.%02d", shown / 100, shown % 100);
        // The label ends before the picture's axis labels, the line 4 pixels before it.
        int font = vxfont_builtin_6x13();
        // The label is right-aligned to x 592. The line ends 4 pixels before the label, but never
        // past x 570 and never left of its start at x 20.
        int32_t labelX = ChartLabelRight - vxfont_textwidth(font, text);
        int32_t lineRight = std::max(ChartLineLeft, std::min(ChartLineRight, labelX - 4));
        BackBuffer.dashedLine(ChartLineLeft, y, lineRight, y, colour, 3, 3);
        BackBuffer.setFontId(font);
        BackBuffer.text(labelX, y - 7, colour, text);
    }
    int32_t count = clampTo(StatisticsCount, 0, 20);
    // At most the last 20 entries are drawn. The final RoundCount + 1 entries get this game's
    // colour; for example, with 20 entries and RoundCount 2, bars 17 to 19 do.
    int32_t ownFrom = count - (RoundCount.load() + 1);
    for (int32_t i = 0; i < count; i++) {
        int32_t mean = StatisticsHistory.mean[i];
        // A mean of 0 counts as the slowest time, which gives a height of 0, so that entry draws
        // no bar.
        int32_t height = chartHeight(mean == 0 ? ChartSlowest : mean);
        if (height == 0)
            continue;
        int32_t x = ChartFirstBarX + i * ChartBarStep;
        int32_t top = ChartBase - height;
        // The fill stops one row short of the bar's full height, and the outline covers its top
        // and both sides down to two rows above ChartBase.
        BackBuffer.fillRect(x, top, ChartBarWidth, height - 1, i >= ownFrom ? ChartRoundColour : bargraph_mcol.load());
        int32_t outline = bargraph_mcol2;
        BackBuffer.line(x, top, x + ChartBarWidth - 1, top, outline);
        BackBuffer.line(x, top, x, ChartBase - 2, outline);
        BackBuffer.line(x + ChartBarWidth - 1, top, x + ChartBarWidth - 1, ChartBase - 2, outline);
    }
    FullPresents = 2;
}

void DrawMeanTime(int32_t t)
{
    drawBigTime(PanelPictures.meanDigits, MeanTimePlace, MeanTimeColor, t);
}

void DrawFastestTime(int32_t t)
{
    drawBigTime(PanelPictures.fastestDigits, FastestTimePlace, FastestTimeColor, t);
}

void ZeigeBalkendiagrammZeitenFortschritt()
{
    LogPrintf("ZeigeBalkendiagrammZeitenFortschritt");
    DrawBarChart();
    DrawInfoBar(false);
    DrawMeanTime(MeanTime);
    DrawFastestTime(FastestTime);
}

void ShowNames(const char* player, const char* levelSet)
{
    LogPrintf("Namen anzeigen %s/%s", player ? player : "", levelSet ? levelSet : "");
    // The font id is fetched once, on the first call, and reused afterwards.
    static const int font = vxfont_arial48b();
    showName(player, PlayerNamePlace, farbename, font);
    showName(levelSet, LevelSetNamePlace, farbedatei, font);
    FullPresents = 2;
    LogPrintf("  ok");
}

void ShowLevel(int32_t level)
{
    LogPrintf("Stufe anzeigen");
    showIcon(PanelPictures.levelIcons, 12, level, CurrentEdition().panels.levelIcon);
    LogPrintf("  ok");
}

void ShowDifficulty(int32_t difficulty)
{
    LogPrintf("Schwierigkeit anzeigen");
    showIcon(PanelPictures.difficultyIcons, 3, difficulty, CurrentEdition().panels.difficultyIcon);
    LogPrintf("  ok");
}

void FillGradient(vxImage* picture, int32_t top, int32_t bottom)
{
    if (!picture)
        return;
    int32_t w = picture->pxmap.width, h = picture->pxmap.height;
    if (w <= 0 || h <= 0)
        return;
    auto channel = [&](int shift, int32_t r) {
        int32_t a = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
        // Each channel is interpolated at row r - 1 over h rows. For example, with h = 100, a top
        // channel of 0 and a bottom channel of 200, row 51 gets 100. Rows 0 and 1 keep the plain
        // top colour.
        return clampTo(a + (r - 1) * (b - a) / h, 0, 255) << shift;
    };
    for (int32_t r = 0; r < h; r++) {
        int32_t colour = r < 2 ? (top & 0xFFFFFF) : channel(16, r) | channel(8, r) | channel(0, r);
        picture->fillRect(0, r, w, 1, colour);
    }
}
