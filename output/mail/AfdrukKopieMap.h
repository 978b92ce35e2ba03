#pragma once
// The folders in the temporary folder where mail forms keep their copy of a print file. A
// folder is named for the program that made it ("tkr-mail-<process>-<start>-XXXXXX") and is
// held by the lock of the file "<folder>.lock" beside it for as long as it exists: a program
// that shares the temporary folder from another process namespace (a container, a sandbox),
// whose process numbers mean nothing here, holds its folders as surely as one beside it.
#include "platform/core/BestandSlot.h"

#include <filesystem>
#include <memory>

namespace tkr::mail {

class AfdrukKopieMap {
public:
    // A new, empty folder with its lock taken; none when it cannot be made.
    static std::unique_ptr<AfdrukKopieMap> Maak();
    // Removes the folder, then lets go of its lock.
    ~AfdrukKopieMap();
    AfdrukKopieMap(const AfdrukKopieMap&) = delete;
    AfdrukKopieMap& operator=(const AfdrukKopieMap&) = delete;

    const std::filesystem::path& pad() const { return pad_; }

private:
    AfdrukKopieMap() = default;
    BestandSlot slot_;
    std::filesystem::path pad_;
};

// Removes the folders that programs which have ended left in the temporary folder (a
// program stopped while a form was open), with their lock files, and nothing else: a folder
// whose lock is held stays. A folder without a lock file (made before the folders had one)
// goes only when the program its name gives no longer runs.
void RuimVerlatenAfdrukKopieenOp();

} // namespace tkr::mail
