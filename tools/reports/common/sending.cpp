// The report tools' window while a mail is on its way.
#include "tools/reports/common/sending.h"

#include "tools/reports/common/notice.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/events.h"
#include "vexa/core/mail/mail.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/window/window.h"

namespace {

// Both sizes serve to open the window and to place its elements: the text is inset by 20 with 70
// left below it, and the button sits 35 above the bottom.
constexpr int Width = 360, Height = 130;

struct SendingBox {
    vxWindow window;
    vxButton cancel;
};

// The window's button, its close box or Escape: the send is given up.
bool givenUp(void* data)
{
    // Drains every pending event at each call: the first code of the button, of the window's close
    // or of Escape gives true, and every other code is thrown away.
    auto* box = static_cast<SendingBox*>(data);
    for (int code; (code = vxevent_poll()) != 0;)
        if (code == box->cancel.head.codes[0] || code == box->window.head.codes[0] || code == vxkey_escape)
            return true;
    return false;
}

} // namespace

ReportSendResult ReportSendMail(const char* text, const char* from, const char* to, const char* subject,
                                const char* body)
{
    if (ReportNoticeRecorder)
        ReportNoticeRecorder("info", text);
    // The box lives on the stack, which is why the give-up callback, handed &box, is cleared
    // before the box is closed and goes out of scope.
    SendingBox box;
    // "%%" becomes a single '%' in the options; if the window cannot open, the send runs all the
    // same.
    if (box.window.open("Senden,x=50%%,y=50%%,xs=%d,ys=%d,noresize,modal", Width, Height)) {
        box.window.setFont("var13");
        box.window.drawTextBox(20, 20, Width - 40, Height - 70, 0x000000, text);
        box.cancel.open("Abbrechen,x=50%%,y=%d,xs=120", Height - 35);
        box.window.redraw();
    }
    vxmail_setgiveup(givenUp, &box);
    bool sent = vxmail_send(from, to, subject, body);
    vxmail_setgiveup(nullptr, nullptr);
    box.cancel.close();
    box.window.close();
    if (sent)
        return report_sent;
    // A failed send is split by vxmail_maybedelivered into maybe-sent and failed.
    return vxmail_maybedelivered() ? report_maybesent : report_failed;
}
