#pragma once
// The real SMTP server of the mail tests (aiosmtpd, tests/fixtures/mail/smtp_sink.py)
// on 127.0.0.1, and the messages it stored read back with Python's email package.
#include "tests/output/mail/MailPeers.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mailtest {

class SmtpSink {
public:
    // Starts the server, which accepts the log-in of this user; port() is 0 when
    // /usr/bin/python3 has no aiosmtpd.
    SmtpSink(const std::string& user = "boekhouding", const std::string& password = "geheim w8woord");
    int port() const { return port_; }
    // The messages stored so far; message n is <folder>/<n>.eml with its envelope in <n>.env.
    int stored() const;
    std::filesystem::path message(int n) const { return dir_ / std::to_string(n); }

private:
    tkrtest::TempDir dir_;
    std::unique_ptr<BackgroundProcess> process_;
    int port_ = 0;
};

// A stored message as Python's email package reads it.
struct ParsedMessage {
    std::map<std::string, std::string> headers;
    std::string type;
    int defects = -1;
    std::vector<std::vector<std::string>> parts; // index, type, file name, content id, charset
    std::string output;
    std::filesystem::path partsDir; // part<i>.bin: the decoded bytes; part<i>.txt: the text
    std::string partBytes(int i) const;
    std::string partText(int i) const;
};

// Parses <base>.eml; the parts go into <base>.parts.
ParsedMessage ParseMessage(const std::filesystem::path& base);

} // namespace mailtest
