#pragma once
// The CSV line reader of the bank import: reads a delimited text file one line at a
// time and hands out the fields of the current line by number. A field may stand
// between double quotes, may then hold the separator, and writes a quote of its data
// twice. Every field is text; there is no notion of a header line.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace tkr::bankimport {

class CSV_Class {
public:
    CSV_Class();

    // The error of the last open ("" after a successful one).
    const std::string& GetErrorMessage() const { return foutmelding_; }
    // The separator, stored without surrounding spaces (a single space becomes "").
    void FieldSeperator(const std::string& scheiding);
    const std::string& FieldSeperator() const { return scheiding_; }
    bool Status() const { return status_; }
    int64_t FieldCount() const { return static_cast<int64_t>(velden_.size()); }
    // Stores the path and opens the file at once; Status tells the outcome.
    void FileName(const std::string& pad);
    const std::string& FileName() const { return pad_; }
    // Reads and splits the next line; false at the end or when no file is open.
    bool LoadNextLine();
    // Field n (1-based) without surrounding spaces; "" outside 1..FieldCount.
    std::string GetField(int64_t n) const;

    // Splits one line as LoadNextLine does.
    static std::vector<std::string> Splits(std::string regel, const std::string& scheiding);

private:
    bool AccessTargetFile();

    std::ifstream stroom_;
    std::string pad_;
    std::string scheiding_ = ",";
    bool status_ = false;
    std::vector<std::string> velden_;
    std::string foutmelding_;
};

} // namespace tkr::bankimport
