// Temporary files, removed when the program ends.
#pragma once

// A new, empty temporary file (mode 0600); its name (Windows-1252, for the library's file
// functions) with '/' separators. Null when none could be made. The name lives until
// vxllgui_tmpcleanup.
const char* vxllgui_tmpfile();
// A new temporary file whose name is that of a new vxllgui_tmpfile followed by "." and
// the extension (both files exist and are removed at the end).
const char* vxllgui_tmpfileext(const char* extension);
// The folder of temporary files, chosen once: the first line of ".vexa_tmp" in the
// thread's current folder when that file exists (the folder is made; a relative one is
// taken from that folder), else $TMPDIR (when its name has a Windows-1252 spelling) or
// /tmp. Windows-1252.
const char* vxllgui_tmpdir();
// Adds a file name to the list of files removed at the end; returns the listed copy (it
// lives until vxllgui_tmpcleanup), null for a null or empty name.
const char* vxllgui_tmpslot(const char* name);
// Deletes every listed file and empties the list.
void vxllgui_tmpcleanup();
