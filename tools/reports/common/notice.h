// What the report tools tell the user: the library's message box (modal). Tests may also
// have each text handed to a recorder (the sending window's text too, as "info").
#pragma once

void ReportMessage(const char* text);

// Called with "message" or "info" and the text before the box is shown (tests).
extern void (*ReportNoticeRecorder)(const char* kind, const char* text);
