// The file search: a printf-style search text "pattern[,option...]" whose pattern may
// hold '*' and '?' in its last part; options "recursive" (every folder below too),
// "dirs"/"showdirs" (folders are listed too), "hidden"/"showhidden" (no effect),
// "casesensitive". The sorted listing is built once per pattern and handed out one
// name at a time; a pattern without folder gives names that begin with "./".
//
//     while (const char* name = vxfile_find("%s/*.pcx", dir)) ...
//
// At the end null comes, and again for the same pattern until vxfile_findreset or
// another pattern. One search for the process.
#pragma once

#include <string>
#include <vector>

// The next match, or null at the end. The name stays valid until the listing is
// built anew or reset.
const char* vxfile_find(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same with a search text that is used as it stands (no printf formatting).
const char* vxfile_findtext(const char* text);
// The same, the name copied to out (cut to fit outsize); false at the end.
bool vxfile_findnext(char* out, int outsize, const char* format, ...) __attribute__((format(printf, 3, 4)));
bool vxfile_nextmatch(char* out, int outsize, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Forgets the listing, so that the next call builds a new one.
void vxfile_findreset();

// Builds the sorted listing of a pattern (the helper of vxfile_find, usable alone).
// Folders are never visited twice, so links that lead back up do not loop.
std::vector<std::string> vxfile_findbuild(const char* pattern, bool recursive, bool dirs,
                                          bool casesensitive);
