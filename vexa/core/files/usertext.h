// Text files a person writes with an editor (settings files, scripts): Windows-1252, as
// the programs keep their text, or UTF-8, as Linux editors write it, with or without a
// byte-order mark.
#pragma once

#include <string>
#include <string_view>

// The text in Windows-1252: a UTF-8 byte-order mark at its start is dropped, every valid
// UTF-8 sequence becomes its Windows-1252 byte ('?' for a character without one, counted
// in *lost), and every other byte is taken as Windows-1252 as it stands.
std::string vxtext_fromeditor(std::string_view bytes, int* lost = nullptr);
