/*
 * Constructing the object does the work: it makes the certificate, creates the served folder,
 * forks the Python server and blocks until the child reports its port through a pipe. A failed
 * pipe or fork, or a child that exits silently, leaves the port at 0, so draait() tells whether
 * adres() is usable. The destructor stops the child.
 */
#pragma once
// An HTTPS server on 127.0.0.1 for the tests (python3's http.server over TLS): a
// throwaway certificate made with openssl, the files of a folder served. Use
// `certificaat()` as the trusted certificate file of a request.
#include "tests/support/TestSupport.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tkrtest {

class HttpsServer {
public:
    HttpsServer()
    {
        const auto cert = (dir_ / "cert.pem").string();
        const auto key = (dir_ / "key.pem").string();
        std::string uit;
        runProgram({ "openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1",
                       "-addext", "subjectAltName=IP:127.0.0.1" },
            &uit);
        std::filesystem::create_directories(root());
        int pijp[2];
        if (pipe(pijp) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pijp[1], 1);
            close(pijp[0]);
            close(pijp[1]);
            const std::string script = (sourceDir() / "tests/support/https_server.py").string();
            const std::string r = root().string();
            execlp("python3", "python3", script.c_str(), r.c_str(), cert.c_str(), key.c_str(),
                static_cast<char*>(nullptr));
            // Reached only if execlp fails; _exit skips the exit handlers and stdio buffers copied
            // from the test process.
            _exit(127);
        }
        // With this end still open here, a child that died silently would never cause end of file,
        // and fgets would block forever.
        close(pijp[1]);
        FILE* f = fdopen(pijp[0], "r");
        char regel[32] = {};
        if (f && fgets(regel, sizeof regel, f))
            port_ = std::atoi(regel);
        if (f)
            fclose(f);
    }
    ~HttpsServer()
    {
        // After a failed pipe or fork pid_ is -1, and kill(-1) would signal every process the user
        // may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would stop the same child twice.
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    bool draait() const { return port_ > 0; }
    // The folder whose files are served.
    std::filesystem::path root() const { return dir_ / "www"; }
    std::string certificaat() const { return (dir_ / "cert.pem").string(); }
    // "https://127.0.0.1:<port>"
    std::string adres() const { return "https://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

private:
    TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace tkrtest
