#pragma once
// A folder that cannot take a new file: a tiny tmpfs when the tests may mount one,
// else a read-only folder. Tests skip when neither is possible.
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace tkrtest {

class KleineSchijf {
public:
    // `map` must exist and be empty; `vrij` is the room left after the fill below.
    explicit KleineSchijf(const std::filesystem::path& map)
        : map_(map)
    {
        if (::mount("tkrtest", map.c_str(), "tmpfs", 0, "size=64k") == 0) {
            gemount_ = true;
            // Fill it up so that nothing of any size fits any more.
            std::string blok(4096, 'x');
            FILE* f = std::fopen((map / "vulsel").c_str(), "wb");
            while (f && std::fwrite(blok.data(), 1, blok.size(), f) == blok.size() && std::fflush(f) == 0) { }
            if (f)
                std::fclose(f);
            bruikbaar_ = true;
        } else if (::geteuid() != 0) {
            std::filesystem::permissions(
                map, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            bruikbaar_ = true;
        }
    }
    ~KleineSchijf()
    {
        if (gemount_)
            ::umount(map_.c_str());
        else
            std::filesystem::permissions(map_, std::filesystem::perms::owner_all);
    }
    bool bruikbaar() const { return bruikbaar_; }
    // What lies in the folder apart from the fill.
    std::vector<std::string> inhoud() const
    {
        std::vector<std::string> namen;
        for (const auto& e : std::filesystem::directory_iterator(map_))
            if (e.path().filename() != "vulsel")
                namen.push_back(e.path().filename().string());
        return namen;
    }

private:
    std::filesystem::path map_;
    bool gemount_ = false;
    bool bruikbaar_ = false;
};

} // namespace tkrtest
