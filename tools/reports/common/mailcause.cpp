// The report tools' words for a mail that cannot go or did not go.
#include "tools/reports/common/mailcause.h"

#include "vexa/core/mail/mail.h"

namespace {

// The reply is cut after this many bytes, and "..." is added after the cut.
constexpr size_t ReplyShown = 200;

// The server's reply as a box shows it: one line of printable bytes, cut.
std::string shownReply()
{
    std::string r = vxmail_lastreply();
    // Bytes below 32 and DEL become spaces, so a reply of several lines shows as one line; a
    // 250-byte reply is then shown as its first 200 bytes plus "...".
    for (char& c : r)
        if ((unsigned char)c < 32 || c == 127)
            c = ' ';
    if (r.size() > ReplyShown)
        r = r.substr(0, ReplyShown) + "...";
    return r;
}

std::string server(const ReportMailSettings& s)
{
    // The quotes show an empty host, or one with spaces, as it stands in the file.
    return "\"" + s.host + "\"";
}

std::string noServer()
{
    return std::string("In ") + ReportMailFileName + " ist kein Mailserver eingetragen (host=).";
}

} // namespace

// The first problem found is returned and "" means the mail can go. The settings' own problem
// comes first, then each address in the given order (an empty address before an invalid one), and
// the host last. Example: with bugto and host both empty, only the bugto text is returned.
std::string ReportMailCheck(const ReportMailSettings& s, const std::vector<ReportMailAddress>& addresses)
{
    if (!s.problem.empty())
        return s.problem;
    for (const ReportMailAddress& a : addresses) {
        if (a.value.empty())
            return std::string("In ") + ReportMailFileName + " ist keine Adresse eingetragen (" + a.key + "=).";
        if (!vxmail_addressok(a.value.c_str()))
            return "\"" + a.value + "\" ist keine E-Mail-Adresse, die sich senden l\344sst (" + a.key +  // "lässt"
                   "= in " + ReportMailFileName + ").";
    }
    if (s.host.empty())
        return noServer();
    return std::string();
}

std::string ReportMailFailureText(const ReportMailSettings& s)
{
    const char* file = ReportMailFileName;
    // The text depends on the cause of the last send as reported by the mail library.
    switch (vxmail_lastcause()) {
    case vxmail_cause_none:
    // These causes fall through to the general text after the switch.
    case vxmail_cause_address:
        break;
    case vxmail_cause_nohost:
        return noServer();
    case vxmail_cause_hostunknown:
        // A host containing ':', such as one with ":587" appended, adds the hint that the port
        // belongs in its own port= line.
        return "Der Mailserver " + server(s) + " (host= in " + file + ") wurde nicht gefunden." +
               (s.host.find(':') != std::string::npos ? " Der Port geh\366rt nicht in host=, sondern in eine eigene "
                                                         "Zeile port=."   // "gehört"
                                                       : "");
    case vxmail_cause_connect:
        // The port is named as it was taken from the settings.
        return "Der Mailserver " + server(s) + " nimmt auf Port " + std::to_string(s.port) +
               " keine Verbindung an (host= und port= in " + file + ").";
    case vxmail_cause_tls:
        return "Die verschl\374sselte Verbindung (STARTTLS) zum Mailserver " + server(s) +   // "verschlüsselte"
               " kam nicht zustande: sein Zertifikat wurde nicht best\344tigt oder TLS schlug fehl (trustfile= in " +
               file + ").";   // "bestätigt"
    case vxmail_cause_plainauth:
        return "Der Mailserver " + server(s) +
               " bietet keine Verschl\374sselung (STARTTLS) an, und die Anmeldung wird nicht unverschl\374sselt "
               "gesendet (plainauth=1 in " + file + " erlaubt es).";
    case vxmail_cause_login:
        // A refused login or report quotes the server's reply, made into one line by shownReply.
        return "Der Mailserver hat die Anmeldung abgelehnt (user= und password= in " + std::string(file) +
               "). Er antwortete: " + shownReply();
    case vxmail_cause_refused:
        return "Der Mailserver hat den Bericht abgelehnt. Er antwortete: " + shownReply();
    case vxmail_cause_closed:
        return "Der Mailserver hat die Verbindung beendet, bevor er den Bericht angenommen hat. Der Bericht ist "
               "nicht angekommen.";
    case vxmail_cause_timeout:
        return "Der Mailserver " + server(s) + " hat nicht rechtzeitig geantwortet.";
    case vxmail_cause_givenup:
        return "Das Senden wurde abgebrochen.";
    }
    // Returned for the causes none and address, and for any cause not listed in the switch.
    return "Die Adresse kann nicht gesendet werden.";
}

std::string ReportMailShownAddress(const std::string& address)
{
    // An empty address is replaced by a text naming the settings file, so the page never shows an
    // empty address.
    return address.empty() ? std::string("(keine Adresse in ") + ReportMailFileName + ")" : address;
}
