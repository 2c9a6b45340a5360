// PDF 1.0 from the library's own PostScript page files.
#pragma once

// Converts the PostScript file into a PDF file; false when either file cannot be opened.
bool vxpdf_frompostscript(const char* psname, const char* pdfname);

// The depth of colour images of the next conversions: 8 or 4 bits per component.
void vxpdf_set8bit();
void vxpdf_set4bit();
