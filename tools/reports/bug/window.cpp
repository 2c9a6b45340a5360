// The bug report's form: its window, its page and its loop.
#include "tools/reports/bug/bugreport.h"

#include "tools/reports/common/mailcause.h"
#include "tools/reports/common/notice.h"
#include "tools/reports/common/reportfiles.h"
#include "tools/reports/common/sending.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/mail/mail.h"
#include "vexa/gui/dialogs/filedialog.h"
#include "vexa/gui/dialogs/language.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/window/window.h"

// InitBugReportGlobals creates these and FreeBugReportGlobals deletes them; both are null outside
// that span.
vxWindow* BugReportWindow = nullptr;
vxGUIScript* BugReportPage = nullptr;

namespace {

// kEnd leaves the form's loop; kStay keeps the form open for another try.
enum BugReportEnd { kStay, kEnd };

// Only a successful vxatexit sets this, so a failed registration is tried again on the next
// InitBugReportGlobals.
bool g_exitRegistered = false;

BugReportEnd saveReport()
{
    std::string name;
    // A cancelled dialog keeps the form open with nothing written.
    if (!vxfiledialog_opts(&name, "save,suggestion=quorbel_fehlerbericht.txt,filter=*.txt"))
        return kStay;
    // The page's fields are read at this moment, so the report holds what the form shows when the
    // button is pressed.
    if (!ReportWriteFile(name, BuildBugReport())) {
        // The form stays open so the user can choose another place; only a file that was written
        // is opened.
        ReportMessage(("Der Fehlerbericht konnte nicht gespeichert werden: " + name +
                       "\n\nBitte w\344hlen Sie einen anderen Ort.")  // "\n\nBitte wählen Sie einen anderen Ort."
                          .c_str());
        return kStay;
    }
    ReportOpenDocument(name);
    return kEnd;
}

BugReportEnd mailReport()
{
    const ReportMailSettings& m = BugReport.mail;
    // The cause in the middle, what the user can do at the end.
    auto failed = [](const std::string& cause) {
        ReportMessage(("Leider ist beim Senden ein Fehler aufgetreten.\n\n" + cause +
                       "\n\nBitte versuchen Sie, den Fehlerbericht zu speichern und manuell per E-Mail zu senden.")
                          .c_str());
        return kStay;
    };
    // Settings that keep the mail from going are said at once.
    std::string problem = ReportMailCheck(m, {{"bugto", m.bugTo}, {"from", m.from}});
    if (!problem.empty())
        return failed(problem);
    std::string report = BuildBugReport();
    // The mail log is written in the data folder, where BugReportMain removes socket.log once the
    // form has ended.
    if (!BugReport.dataDir.empty())
        vxdir_setcurrent(BugReport.dataDir.c_str());
    ReportMailApply(m);
    ReportSendResult sent = ReportSendMail(("Der Fehlerbericht wird an " + m.bugTo + " gesendet.").c_str(),
                                           m.from.c_str(), m.bugTo.c_str(), BugReportSubject, report.c_str());
    // When it is unknown whether the mail went, the user is told and the form stays open rather
    // than ending as a success.
    if (sent == report_maybesent) {
        ReportMessage(ReportMaybeSentText);
        return kStay;
    }
    // The cause text comes from the mail library's last cause, with the settings filling in host,
    // port and file.
    if (sent == report_failed)
        return failed(ReportMailFailureText(m));
    ReportMessage("Vielen Dank. Wenn wir noch Fragen haben oder der Fehler behoben ist, melden wir uns.\n\n"
                  "MfG\nIhr Quorbel-Team");
    return kEnd;
}

} // namespace

void InitBugReportGlobals()
{
    // Each object is made only while its pointer is null, so repeated calls create nothing new.
    if (!BugReportWindow)
        BugReportWindow = new vxWindow;
    if (!BugReportPage)
        BugReportPage = new vxGUIScript;
    if (!g_exitRegistered)
        g_exitRegistered = vxatexit(FreeBugReportGlobals);
}

void FreeBugReportGlobals()
{
    // The page's elements go before the window they sit on.
    delete BugReportPage;
    BugReportPage = nullptr;
    delete BugReportWindow;
    BugReportWindow = nullptr;
}

std::string BugReportPageText(const std::string& address)
{
    // The address goes through ReportMailShownAddress, so an empty one shows the settings file's
    // name, and then through vxmarkup_literal, so it appears as plain text and not as markup.
    return "<font=Arial20><b>Fehlerbericht f\374r Quorbel</b><font=Arial12><br><yinc=8>"
           "Wenn Sie mit dem Spiel ein Problem haben, melden Sie es uns bitte mit diesem Formular. "
           "Nur so k\366nnen wir Fehler finden und beheben.<br><yinc=4>"
           "Bitte beschreiben Sie den Fehler m\366glichst genau: was Sie gerade getan haben und was dann geschah, "
           "z. B. \"Bildschirm blieb schwarz\" oder \"Spiel ruckelt\".<br>"
           "<hline><yinc=4>"
           "Ihr Name:<lineinput=liName,xs=300,x=150><br><yinc=10>"
           "E-Mail:<lineinput=liMail,xs=300,x=150><br><yinc=10>"
           "Fehlerbeschreibung:<rtfeditor=edFehler,xs=300,ys=100,wordbreak,x=152><yinc=6>"
           "<hline><yinc=8>"
           "<button=btSave,Fehlerbericht speichern,xs=250,x=25%>"
           "<button=btMail,Fehlerbericht per E-Mail senden,xs=250,x=75%><br><yinc=14>"
           "Mit \"Fehlerbericht speichern\" wird eine Textdatei geschrieben, die Sie sich danach ansehen k\366nnen. "
           "Mit \"Fehlerbericht per E-Mail senden\" geht der Bericht direkt per E-Mail an <b>" +
           vxmarkup_literal(ReportMailShownAddress(address).c_str()) +
           "</b>. Der Bericht enth\344lt nur die Angaben oben und den letzten Teil der "
           "<link=liLog,Logdatei> des Spiels.";
}

void BugReportRun()
{
    // The GUI and its language are set before the window opens, so the file dialog and the message
    // boxes use German words.
    vxgui_init();
    vxgui_setlanguage(vxlang_german);   // the file dialog's and the boxes' words
    InitBugReportGlobals();
    vxWindow& window = *BugReportWindow;
    vxGUIScript& page = *BugReportPage;
    // When the window cannot open, the function returns before the loop; the globals are freed
    // later by the exit function.
    if (!window.openText(BugReportWindowOptions))
        return;
    page.show(BugReportPageText(BugReport.mail.bugTo).c_str());
    page.setFocus("liName");

    while (vxisrunning()) {
        int code = vxevent_wait();
        // An event code of 0, or the window's own first code, ends the form without saving or
        // mailing.
        if (code == 0 || code == window.head.codes[0])
            break;
        if (page.isElement(code, "liLog")) {
            // The log link opens the file and the form stays open.
            ReportOpenDocument(BugReport.logFile);
        } else if (page.isElement(code, "btSave")) {
            if (saveReport() == kEnd)
                break;
        } else if (page.isElement(code, "btMail")) {
            if (mailReport() == kEnd)
                break;
        }
    }
    // The page is destroyed before the window closes, in the same order as FreeBugReportGlobals.
    page.destroyPage();
    window.close();
}
