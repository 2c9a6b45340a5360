// Debian's Postfix as a strict SMTP server on 127.0.0.1 for the mail tests: an instance of
// its own in a scratch folder (configuration, queue, log and mailboxes), which refuses an
// envelope address without angle brackets (strict_rfc821_envelopes), takes AUTH LOGIN
// against a Cyrus sasldb of one login, and delivers mail for "schule.example" into a
// Maildir per address. It ends at stop() or with this process, however that ends.
//
// It needs root (the master starts as root and runs its daemons as the user "postfix")
// and the packages postfix and sasl2-bin (scripts/packages/test/mail.txt).
#pragma once

#include "vexa/core/platform/spawn.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class PostfixServer {
public:
    static constexpr const char* Domain = "schule.example";
    static constexpr const char* Master = "/usr/lib/postfix/sbin/master";

    PostfixServer() = default;
    ~PostfixServer() { stop(); }
    PostfixServer(const PostfixServer&) = delete;
    PostfixServer& operator=(const PostfixServer&) = delete;

    // Why no instance can run on this machine ("" when one can).
    static std::string unavailable()
    {
        if (geteuid() != 0)
            return "Postfix's master starts only as root";
        for (const char* p : {"/usr/sbin/postfix", Master, "/usr/sbin/saslpasswd2"})
            if (access(p, X_OK) != 0)
                return std::string(p) + " is missing (packages postfix and sasl2-bin)";
        if (!getpwnam("postfix"))
            return "no user postfix";
        return "";
    }

    // A free port on 127.0.0.1 for the instance to listen on.
    static int freePort()
    {
        int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        int port = bind(s, (sockaddr*)&a, n) == 0 && getsockname(s, (sockaddr*)&a, &n) == 0 ? ntohs(a.sin_port) : 0;
        close(s);
        return port;
    }

    // Starts the instance in folder (made; its parents must let the user postfix pass) on
    // the port, with one login and a Maildir for each local part of "schule.example".
    // "" once it takes connections, else what failed.
    std::string start(const std::string& folder, int port, const std::string& user, const std::string& password,
                      const std::vector<std::string>& mailboxes)
    {
        namespace fs = std::filesystem;
        std::string why = unavailable();
        if (!why.empty())
            return why;
        const passwd* pw = getpwnam("postfix");
        uid_t uid = pw->pw_uid;
        gid_t gid = pw->pw_gid;
        folder_ = folder;
        etc_ = folder + "/etc";
        for (const char* d : {"etc/sasl", "spool", "data", "mail"})
            fs::create_directories(folder + "/" + d);
        chmod(folder.c_str(), 0755);
        std::ofstream(etc_ + "/main.cf")
            << "compatibility_level = 3.6\n"
               "queue_directory = " << folder << "/spool\n"
               "data_directory = " << folder << "/data\n"
               "meta_directory = /etc/postfix\n"
               "daemon_directory = /usr/lib/postfix/sbin\n"
               "command_directory = /usr/sbin\n"
               "shlib_directory = /usr/lib/postfix\n"
               "mail_owner = postfix\n"
               "setgid_group = postdrop\n"
               "myhostname = mail.quorbel.test\n"
               "mydomain = quorbel.test\n"
               "myorigin = quorbel.test\n"
               "mydestination =\n"
               "inet_interfaces = 127.0.0.1\n"
               "inet_protocols = ipv4\n"
               "mynetworks = 127.0.0.0/8\n"
               "maillog_file = " << folder << "/maillog\n"
               "maillog_file_prefixes = " << folder << "\n"
               "alias_maps =\n"
               "alias_database =\n"
               "biff = no\n"
               "strict_rfc821_envelopes = yes\n"
               "smtpd_sasl_auth_enable = yes\n"
               "smtpd_sasl_type = cyrus\n"
               "smtpd_sasl_path = smtpd\n"
               "smtpd_sasl_local_domain = quorbel.test\n"
               "smtpd_relay_restrictions = permit_sasl_authenticated, reject_unauth_destination\n"
               "virtual_mailbox_domains = " << Domain << "\n"
               "virtual_mailbox_base = " << folder << "/mail\n"
               "virtual_mailbox_maps = texthash:" << etc_ << "/mailboxes\n"
               "virtual_minimum_uid = 1\n"
               "virtual_uid_maps = static:" << uid << "\n"
               "virtual_gid_maps = static:" << gid << "\n";
        // No daemon in a chroot: the instance's folders are its own.
        std::ofstream master(etc_ + "/master.cf");
        master << "127.0.0.1:" << port << " inet n - n - - smtpd\n";
        for (const char* line : {"pickup unix n - n 60 1 pickup", "cleanup unix n - n - 0 cleanup",
                                 "qmgr unix n - n 300 1 qmgr", "rewrite unix - - n - - trivial-rewrite",
                                 "bounce unix - - n - 0 bounce", "defer unix - - n - 0 bounce",
                                 "trace unix - - n - 0 bounce", "verify unix - - n - 1 verify",
                                 "flush unix n - n 1000? 0 flush", "proxymap unix - - n - - proxymap",
                                 "showq unix n - n - - showq", "error unix - - n - - error",
                                 "retry unix - - n - - error", "discard unix - - n - - discard",
                                 "virtual unix - n n - - virtual", "anvil unix - - n - 1 anvil",
                                 "scache unix - - n - 1 scache", "postlog unix-dgram n - n - 1 postlogd"})
            master << line << "\n";
        master.close();
        std::ofstream boxes(etc_ + "/mailboxes");
        for (const std::string& box : mailboxes)
            boxes << box << "@" << Domain << " " << Domain << "/" << box << "/\n";
        boxes.close();
        // The login: Cyrus SASL reads "<config_directory>/sasl/smtpd.conf".
        std::string db = etc_ + "/sasl/sasldb2";
        std::ofstream(etc_ + "/sasl/smtpd.conf") << "pwcheck_method: auxprop\nauxprop_plugin: sasldb\n"
                                                    "mech_list: PLAIN LOGIN\nsasldb_path: " << db << "\n";
        if (!run({"/usr/sbin/saslpasswd2", "-p", "-c", "-f", db, "-u", "quorbel.test", user}, password))
            return "saslpasswd2 failed";
        if (chown(db.c_str(), uid, gid) != 0 || chown((folder + "/data").c_str(), uid, gid) != 0 ||
            chown((folder + "/mail").c_str(), uid, gid) != 0)
            return "chown failed";
        // "check" makes the queue's folders with their owners.
        if (!run({"/usr/sbin/postfix", "-c", etc_, "check"}, ""))
            return "postfix check failed:\n" + log();
        std::vector<std::string> argv = {Master, "-c", etc_, "-s"};
        std::vector<char*> args;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        // A guard process runs the master and ends it (its whole process group) once the
        // pipe from this process closes: at stop(), or when this process ends however it
        // ends. (The master changes its ids, which clears a parent-death signal.)
        int pipefd[2];
        if (pipe2(pipefd, O_CLOEXEC) != 0)
            return "pipe failed";
        guard_ = fork();
        if (guard_ == 0)
            guard(pipefd[0], args.data());
        close(pipefd[0]);
        if (guard_ < 0) {
            close(pipefd[1]);
            return "fork failed";
        }
        keep_ = pipefd[1];
        // Ready once it takes a connection (or never, when its start failed).
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
            int status;
            if (waitpid(guard_, &status, WNOHANG) == guard_) {
                guard_ = -1;
                close(keep_);
                keep_ = -1;
                return "the master ended:\n" + log();
            }
            if (accepts(port))
                return "";
        }
        return "no connection within a minute:\n" + log();
    }

    // The mails delivered to the local part's Maildir, as they were stored, once there are
    // count of them (they are delivered after the server took them); fewer after a minute.
    std::vector<std::string> delivered(const std::string& box, size_t count) const
    {
        std::string dir = folder_ + "/mail/" + Domain + "/" + box + "/new";
        std::vector<std::string> mails;
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);;
             std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
            mails.clear();
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
                std::ifstream in(e.path(), std::ios::binary);
                mails.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            if (mails.size() >= count || std::chrono::steady_clock::now() >= end)
                return mails;
        }
    }

    // The instance keeps to the standard's syntax: a sender without angle brackets gets
    // its "501" (asked on a connection of its own).
    bool refusesABareSender(int port) const
    {
        int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        timeval limit = {30, 0};
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_port = htons((uint16_t)port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string got;
        // The reply's last line: "NNN " at a line's start.
        auto reply = [&]() {
            got.clear();
            char c;
            for (std::string line; recv(s, &c, 1, 0) == 1;) {
                line += c;
                if (c == '\n') {
                    if (line.size() > 3 && line[3] == ' ')
                        return line;
                    line.clear();
                }
            }
            return std::string();
        };
        auto say = [&](const std::string& line) { return send(s, line.data(), line.size(), MSG_NOSIGNAL) > 0; };
        bool refused = connect(s, (sockaddr*)&a, sizeof a) == 0 && reply().rfind("220", 0) == 0 &&
                       say("EHLO probe\r\n") && reply().rfind("250", 0) == 0 &&
                       say(std::string("MAIL FROM:probe@") + Domain + "\r\n") && reply().rfind("501", 0) == 0;
        say("QUIT\r\n");
        close(s);
        return refused;
    }

    // The instance's log.
    std::string log() const
    {
        std::ifstream in(folder_ + "/maillog", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Ends the master and its daemons and waits for them.
    void stop()
    {
        if (guard_ <= 0)
            return;
        close(keep_);
        keep_ = -1;
        int status;
        pid_t r = 0;
        for (int i = 0; i < 1200 && (r = waitpid(guard_, &status, WNOHANG)) == 0; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (r == 0) {
            kill(guard_, SIGKILL);
            waitpid(guard_, &status, 0);
        }
        guard_ = -1;
    }

private:
    static bool accepts(int port)
    {
        int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_port = htons((uint16_t)port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = connect(s, (sockaddr*)&a, sizeof a) == 0;
        close(s);
        return ok;
    }

    // Runs a program to its end with input on its standard input; true when it exits 0.
    static bool run(const std::vector<std::string>& args, const std::string& input)
    {
        int in[2];
        if (pipe2(in, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        pid_t pid = vxplat_spawn(args, &fa, args[0].c_str());
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        ssize_t w = input.empty() ? 0 : write(in[1], input.data(), input.size());
        (void)w;
        close(in[1]);
        int status = 0;
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The guard (a forked child: only calls that are safe there): starts the master with
    // its files closed, waits for the pipe to close or the master to end, then ends the
    // master's process group (the master leads one) and waits for it to be gone.
    [[noreturn]] static void guard(int pipe, char** args)
    {
        int null = open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3; fd++)
            dup2(null, fd);
        dup2(pipe, 3);
        closefrom(4);
        // The master's daemons, orphaned when it ends, become the guard's to wait for.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        pid_t master = fork();
        if (master == 0) {
            closefrom(3);
            execv(Master, args);
            _exit(127);
        }
        int status;
        bool ended = master < 0;
        while (!ended) {
            pollfd p = {3, POLLIN, 0};
            char c;
            if (poll(&p, 1, 200) > 0 && read(3, &c, 1) <= 0)
                break;
            ended = waitpid(master, &status, WNOHANG) == master;
        }
        if (!ended) {
            kill(-master, SIGTERM);
            kill(master, SIGTERM);
            timespec step = {0, 50000000};
            for (int i = 0; i < 400 && waitpid(master, &status, WNOHANG) == 0; i++)
                nanosleep(&step, nullptr);
            kill(master, SIGKILL);
            waitpid(master, &status, 0);
        }
        // Its daemons end on their own once it is gone; those that do not are ended.
        timespec step = {0, 50000000};
        for (int i = 0; i < 400;) {
            pid_t r = waitpid(-1, &status, WNOHANG);
            if (r < 0)
                break;   // none left
            if (r == 0) {
                nanosleep(&step, nullptr);
                i++;
            }
        }
        if (master > 0) {
            kill(-master, SIGKILL);
            while (waitpid(-1, &status, 0) > 0)
                ;
        }
        _exit(ended ? 1 : 0);
    }

    std::string folder_, etc_;
    pid_t guard_ = -1;
    int keep_ = -1;   // the pipe's end whose closing ends the server
};
