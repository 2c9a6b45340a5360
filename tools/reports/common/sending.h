// A mail of the report tools on its way: a small window says so while the mail module
// waits for the server (up to ten minutes for the server's word on the whole mail), and
// its button "Abbrechen", its close box and Escape give the send up. The tool's other
// windows answer all the while; what their elements fire meanwhile is dropped, so a
// second click on the send button sends nothing twice.
#pragma once

enum ReportSendResult {
    report_sent,        // the server took the mail
    report_failed,      // it did not (or the send was given up before the mail went out)
    report_maybesent,   // the whole mail went out, but the server's word on it never came
};

// Sends the mail (vxmail_send) with the window showing text.
ReportSendResult ReportSendMail(const char* text, const char* from, const char* to, const char* subject,
                                const char* body);

// What the tools say when the server's word never came: the mail may have arrived, so
// it should not be sent again at once.
constexpr const char* ReportMaybeSentText =
    "Der Mailserver hat den Empfang des Berichts nicht best\344tigt. Der Bericht ist vielleicht trotzdem "
    "angekommen: bitte senden Sie ihn nicht gleich noch einmal.";  // "angekommen: bitte senden ..."
