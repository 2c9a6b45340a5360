// Outside programs that talk over pipes, for the mail tests and the mail benchmark:
// Debian's aiosmtpd on 127.0.0.1 as the peer (tests/helpers/smtp_peer.py) and Python's
// smtplib as the benchmark's reference client, both run by /usr/bin/python3.
#pragma once

#include "vexa/core/platform/spawn.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A program with its standard input and output on pipes; it is asked to end (its input
// closes) and then killed when the object goes.
class PipedProcess {
public:
    PipedProcess() = default;
    ~PipedProcess() { stop(); }
    PipedProcess(const PipedProcess&) = delete;
    PipedProcess& operator=(const PipedProcess&) = delete;

    bool start(const std::vector<std::string>& args)
    {
        stop();
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0)
            return false;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]);
            close(in[1]);
            return false;
        }
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        pid_ = vxplat_spawn(args, &fa);
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
        return pid_ > 0;
    }

    bool writeline(const std::string& line)
    {
        std::string l = line + "\n";
        return in_ >= 0 && write(in_, l.data(), l.size()) == (ssize_t)l.size();
    }

    // The next line of its output without the LF; false at its end or after seconds.
    bool readline(std::string& line, int seconds = 60)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            size_t lf = buffer_.find('\n');
            if (lf != std::string::npos) {
                line = buffer_.substr(0, lf);
                buffer_.erase(0, lf + 1);
                return true;
            }
            if (out_ < 0 || std::chrono::steady_clock::now() >= end)
                return false;
            pollfd p = {out_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            char b[256];
            ssize_t n = read(out_, b, sizeof b);
            if (n <= 0)
                return false;
            buffer_.append(b, (size_t)n);
        }
    }

    void stop()
    {
        if (in_ >= 0)
            close(in_);
        in_ = -1;
        if (pid_ > 0) {
            int status = 0;
            pid_t r = 0;
            for (int i = 0; i < 200 && (r = waitpid(pid_, &status, WNOHANG)) == 0; i++)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (r == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
        pid_ = -1;
        if (out_ >= 0)
            close(out_);
        out_ = -1;
        buffer_.clear();
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};

// aiosmtpd on 127.0.0.1 with the peer script's options; it prints "PORT <n>" once it
// listens and ends when its input closes.
class SmtpPeer {
public:
    bool start(const std::string& script, const std::vector<std::string>& options)
    {
        std::vector<std::string> args = {"/usr/bin/python3", script};
        args.insert(args.end(), options.begin(), options.end());
        std::string line;
        port_ = 0;
        return process_.start(args) && process_.readline(line) && std::sscanf(line.c_str(), "PORT %d", &port_) == 1 &&
               port_ > 0;
    }
    int port() const { return port_; }
    void stop() { process_.stop(); }

private:
    PipedProcess process_;
    int port_ = 0;
};
