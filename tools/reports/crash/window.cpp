// The crash report's window: the report, the user's address, saving and mailing.
#include "tools/reports/crash/crashreport.h"

#include "tools/reports/common/mailcause.h"
#include "tools/reports/common/mailto.h"
#include "tools/reports/common/notice.h"
#include "tools/reports/common/reportfiles.h"
#include "tools/reports/common/sending.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/mail/mail.h"
#include "vexa/core/process/process.h"
#include "vexa/gui/dialogs/filedialog.h"
#include "vexa/gui/dialogs/language.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/richtext/rtfedit.h"
#include "vexa/gui/window/window.h"

// Shared state of the crash window. CrashReportShow points window and page at its own locals while
// its loop runs and sets them back to null afterwards, so code that reads them sees them only
// while the window is open. The page text, saving and mailing all read mail.crashTo.
CrashReportState CrashReport;

namespace {

// Tells the event loop what to do after mailReport. kStay keeps the window open for another try or
// a save. kEnd closes it, and is returned only after a send that succeeded.
enum CrashReportEnd { kStay, kEnd };

// Returns the report's editor, found by the id "ed" that CrashReportPageText gives it. It is null
// if the page has no such element, and every caller checks for that.
vxRTFEdit* reportEditor(vxGUIScript& page)
{
    return static_cast<vxRTFEdit*>(page.element("ed"));
}

void saveReport(vxGUIScript& page)
{
    std::string name;
    // If the dialog call returns false, the function returns without writing anything and without
    // a box.
    if (!vxfiledialog_opts(&name, "save,defaultext=txt,filter=*.txt|*.txt,suggestion=quorbel_crashreport.txt"))
        return;
    // Through a temporary file and a rename: a file of that name stays whole when the
    // disk is full.
    vxRTFEdit* ed = reportEditor(page);
    // Writes the editor's current text, so notes the user typed into the report are saved with it.
    // A missing editor counts as a failure and shows the error box with the chosen name. The
    // success text names crashTo only when that is not empty.
    if (ed && ReportWriteFile(name, ReportCrLf(ed->getText())))
        ReportMessage(CrashReport.mail.crashTo.empty()
                          ? "Bericht gespeichert. Danke!"
                          : ("Bericht gespeichert. Bitte senden Sie die Datei an " + CrashReport.mail.crashTo +
                             ". Danke!")
                                .c_str());
    else
        ReportMessage(("Der Bericht konnte nicht gespeichert werden: " + name).c_str());
}

CrashReportEnd mailReport(vxGUIScript& page)
{
    vxRTFEdit* ed = reportEditor(page);
    std::string body = page.getText("liMail") + "\r\n" + (ed ? ed->getText() : std::string());
    // The same address is passed below as both sender and recipient.
    const std::string& address = CrashReport.mail.crashTo;
    // Settings that keep the mail from going are said at once, with what to mend.
    std::string problem = ReportMailCheck(CrashReport.mail, {{"crashto", address}});
    // An empty string means the check found nothing to mend. Otherwise nothing is sent and the
    // window stays open.
    if (!problem.empty()) {
        ReportMessage(("Fehler beim Senden.\n\n" + problem).c_str());
        return kStay;
    }
    // Applies CrashReport.mail to the mail server settings before the send.
    SetReportMailServer();
    ReportSendResult sent =
        ReportSendMail("Sende E-Mail...", address.c_str(), address.c_str(), CrashReportSubject, body.c_str());
    // The mail may or may not have arrived. The box explains this and the window stays open.
    if (sent == report_maybesent) {
        ReportMessage(ReportMaybeSentText);
        return kStay;
    }
    if (sent == report_failed) {
        ReportMessage(("Fehler beim Senden.\n\n" + ReportMailFailureText(CrashReport.mail)).c_str());
        return kStay;
    }
    // This is the only path that returns kEnd.
    ReportMessage("Vielen Dank!");
    return kEnd;
}

} // namespace

void SetReportMailServer()
{
    ReportMailApply(CrashReport.mail);
}

// Builds the page markup. The element ids liMail, btMail, btSave, ed and linkMail are the ones
// this file looks up. The address goes through ReportMailShownAddress and vxmarkup_field before it
// is placed in both the link and the button label.
std::string CrashReportPageText(const std::string& address)
{
    std::string field = vxmarkup_field(ReportMailShownAddress(address).c_str());
    // Without an address the button names none.
    std::string button = address.empty() ? std::string("Bericht mailen") : "Bericht an " + field + " mailen";
    return "<linkbackground=c0c0ff><font=Arial12>"
           "<b>Es ist ein schwerer Programmfehler aufgetreten, QUORBEL musste beendet werden :(</b><br>"
           "Sorry daf\374r!!<br><yinc=4>"  // "Sorry dafür!!<br><yinc=4>"
           "Es wurde ein Bericht erstellt, der die Logdateien, die Einstellungen, einen Fehlercode und die Stelle "
           "des Fehlers enth\344lt. Sie sehen ihn unten.<br><yinc=4>"
           "Bitte schicken Sie uns den Bericht, gern mit Ihrer E-Mail-Adresse: dann erfahren Sie, wenn es eine neue "
           "Version gibt. Sie k\366nnen ihn als Textdatei speichern oder gleich von hier mailen, an <link=linkMail," +
           field +
           ">.<br><yinc=4>"
           "Anmerkungen k\366nnen Sie unten im Bericht erg\344nzen. Vielen Dank! Der Programmierer<br><yinc=8>"
           "(Ihre Email) <lineinput=liMail,xs=250><br><yinc=8>"
           "<button=btMail," + button + ",xs=250>"
           "<button=btSave,Bericht speichern unter...,xs=250,x=430><br><yinc=8>"
           "Bericht:<br><yinc=6><rtfeditor=ed,xs=580,ys=150>";
}

void CrashReportShow(const std::string& report)
{
    vxgui_init();
    vxgui_setlanguage(vxlang_german);   // the file dialog's and the boxes' words
    vxWindow window;
    vxGUIScript page;
    // If the window cannot open, the function returns before the CrashReport pointers are set, so
    // they stay null.
    if (!window.openText(CrashReportWindowOptions))
        return;
    // These point at locals of this function; they are cleared after the loop, before the locals
    // go out of scope.
    CrashReport.window = &window;
    CrashReport.page = &page;
    page.show(CrashReportPageText(CrashReport.mail.crashTo).c_str());
    // The font is set while all of the text is selected, and the selection is dropped afterwards.
    if (vxRTFEdit* ed = reportEditor(page)) {
        ed->insertText(report.c_str());
        ed->selectAll();
        ed->setFont("Courier New", 8);
        ed->setFocus();
        ed->selectNone();
    }
    // Focus goes to the address line last, so typing starts there.
    page.setFocus("liMail");

    while (vxisrunning()) {
        int code = vxevent_wait();
        // The loop ends on code 0, Escape, F10 or the window head's first code, all without a
        // further box.
        if (code == 0 || code == vxkey_escape || code == vxkey_f10 || code == window.head.codes[0])
            break;
        // Opens a mailto URL built from crashTo and the fixed subject and body; the window stays
        // open.
        if (page.isElement(code, "linkMail")) {
            vxllgui_openurl(
                ReportMailtoUrl(CrashReport.mail.crashTo, CrashReportMailtoSubject, CrashReportMailtoBody).c_str());
        } else if (page.isElement(code, "btSave")) {
            saveReport(page);
        } else if (page.isElement(code, "btMail")) {
            // A mail that failed or may have been sent keeps the loop running.
            if (mailReport(page) == kEnd)
                break;
        }
    }
    // Cleared on every way out of the loop.
    CrashReport.window = nullptr;
    CrashReport.page = nullptr;
}
