// An SMTP server's side of a conversation from the input: a server on the loopback address
// says the whole input at once, then stops sending (it never reads). The client goes
// through its steps, greeting, EHLO (whose capabilities decide STARTTLS and 8BITMIME),
// AUTH LOGIN and one mail, and must end without a fault or a hang whatever it reads. The
// capability look-up also reads the input as an EHLO reply.
#include "vexa/core/files/curdir.h"
#include "vexa/core/mail/mail.h"
#include "vexa/core/mail/mail_internal.h"
#include "vexa/core/platform/plat.h"
#include "fuzz_files.h"

#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int listener(int* port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa = {};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        std::abort();
    *port = ntohs(sa.sin_port);
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int port = 0;
    static int listening = [] {
        vxplat_start();
        // "socket.log" goes into a private folder and is removed after each input.
        const char* log = fuzzfiles::path("socket.log");
        if (!log)
            std::abort();
        vxdir_setcurrent(fuzzfiles::folder);
        vxmail_setreplytimeout(2000);
        vxmail_setconnecttimeout(2000);
        return listener(&port);
    }();
    std::string said(reinterpret_cast<const char*>(data), size);
    for (const char* word : {"STARTTLS", "8BITMIME", "AUTH", ""})
        (void)vxmail_internal::offers(said, word);

    vxmail_setserver("127.0.0.1", port, "lehrer", "geheim");
    if (vxmail_connect()) {
        pollfd p = {listening, POLLIN, 0};
        int server = poll(&p, 1, 2000) == 1 ? accept4(listening, nullptr, nullptr, SOCK_CLOEXEC) : -1;
        if (server < 0)
            std::abort();
        for (size_t at = 0; at < size;) {
            ssize_t n = send(server, data + at, size - at, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0)
                break;
            at += size_t(n);
        }
        shutdown(server, SHUT_WR);
        if (vxmail_login("bGVocmVy", "Z2VoZWlt"))
            vxmail_transfer("lehrer@schule.example", "hilfe@example.org", "Fehler",
                            "Zeile eins\n.Punkt am Anfang\r\n\nEnde");
        vxmail_disconnect();
        close(server);
    }
    unlink(fuzzfiles::path("socket.log"));
    return 0;
}
