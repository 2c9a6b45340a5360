// The boxes of the report tools.
#include "tools/reports/common/notice.h"

#include "vexa/gui/dialogs/boxes.h"

void (*ReportNoticeRecorder)(const char* kind, const char* text) = nullptr;

void ReportMessage(const char* text)
{
    if (ReportNoticeRecorder)
        ReportNoticeRecorder("message", text);
    vxmessage_text(text);
}
