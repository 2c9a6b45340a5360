// Text files a teacher writes for a level set (its word files and "ausnahmen.txt"), in
// whatever editor: read as the level editor reads them.
#pragma once

#include <string>

// The file's text in Windows-1252 (vxtext_fromfile: UTF-8 with or without its mark, UTF-16
// with its mark, else Windows-1252 as it stands); false, with text empty, when the file
// cannot be read. Each character without a Windows-1252 form stands as '?' and is logged
// with its line ("  Zeile %d: das Zeichen U+%04X gibt es im Spiel nicht, es steht als
// \"?\""): the first few, then their number.
bool ReadTeacherFile(const char* name, std::string* text);
