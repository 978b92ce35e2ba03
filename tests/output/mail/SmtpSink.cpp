/*
 * Runs a Python SMTP server in the background and turns the messages it stores into values the
 * tests can compare. The constructor starts the script with a directory to store in and reads the
 * port from its first line of output. ParseMessage then runs a second script on a stored message,
 * which reports headers and parts as text lines and writes the contents of the parts to files.
 */
#include "tests/output/mail/SmtpSink.h"

#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace mailtest {

SmtpSink::SmtpSink(const std::string& user, const std::string& password)
{
    // Without Python or aiosmtpd no process is started and no port is set, which callers must
    // check.
    if (!fs::exists("/usr/bin/python3")
        || tkrtest::runProgram({ "/usr/bin/python3", "-c", "import aiosmtpd" }) != 0)
        return;
    process_ = std::make_unique<BackgroundProcess>(std::vector<std::string> { "/usr/bin/python3",
        tkrtest::fixture("mail/smtp_sink.py").string(), dir_.path().string(), user, password });
    // Python starts slowly on a busy machine; the port comes as soon as it listens.
    port_ = std::atoi(process_->readLine(kAnsweringTimeout * 1000).c_str());
}

int SmtpSink::stored() const
{
    // Only ".eml" entries count, as envelopes and parsed parts may lie beside them.
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir_.path()))
        n += e.path().extension() == ".eml";
    return n;
}

std::string ParsedMessage::partBytes(int i) const
{
    return tkrtest::readFile(partsDir / ("part" + std::to_string(i) + ".bin"));
}

std::string ParsedMessage::partText(int i) const
{
    return tkrtest::readFile(partsDir / ("part" + std::to_string(i) + ".txt"));
}

ParsedMessage ParseMessage(const fs::path& base)
{
    ParsedMessage p;
    p.partsDir = base.string() + ".parts";
    // An existing directory is no error here, so a message can be parsed again.
    fs::create_directory(p.partsDir);
    EXPECT_EQ(tkrtest::runProgram({ "/usr/bin/python3", tkrtest::fixture("mail/parse_message.py").string(),
                                      base.string() + ".eml", p.partsDir.string() },
                  &p.output),
        0)
        << p.output;
    std::istringstream in(p.output);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("header ", 0) == 0) {
            // Splits at the first ": " only, so "header Subject: Re: x" gives the value "Re: x".
            // The 7 is the length of "header ".
            std::size_t colon = line.find(": ");
            p.headers[line.substr(7, colon - 7)] = line.substr(colon + 2);
        } else if (line.rfind("type ", 0) == 0) {
            p.type = line.substr(5);
        } else if (line.rfind("defects ", 0) == 0) {
            p.defects = std::atoi(line.c_str() + 8);
        } else if (line.rfind("part ", 0) == 0) {
            // Fields are split at tabs, so file names may contain spaces.
            std::istringstream words(line.substr(5));
            std::vector<std::string> fields;
            for (std::string w; std::getline(words, w, '\t');)
                fields.push_back(w);
            p.parts.push_back(fields);
        }
    }
    return p;
}

} // namespace mailtest
