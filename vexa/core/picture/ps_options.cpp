// The print-page words of the PostScript output.
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/picture/postscript.h"

// Splits the text into words and hands them to vxcfgstr_page; null text is split as an empty
// string, and when no word list results the outputs keep their values.
void vxps_pageoptions(const char* text, int* dpi, int* xdpi, int* ydpi, int* paper, bool* landscape, double* top,
                      double* bottom, double* left, double* right, bool* truecolor)
{
    char** words = nullptr;
    vxcfgstr_split_alloc(text ? text : "", &words);
    if (words)
        vxcfgstr_page(words, 0, dpi, xdpi, ydpi, paper, landscape, top, bottom, left, right, truecolor);
    vxcfgstr_free(&words);
}
