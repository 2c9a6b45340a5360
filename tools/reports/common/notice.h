// What the report tools tell the user: the library's message box (modal) and info box
// (stays while the tool works). Tests may also have each text handed to a recorder.
#pragma once

void ReportMessage(const char* text);
void ReportInfo(const char* text);
void ReportInfoClose();

// Called with "message" or "info" and the text before the box is shown (tests).
extern void (*ReportNoticeRecorder)(const char* kind, const char* text);
