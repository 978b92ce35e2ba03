#pragma once
// A folder that cannot take a new file: a tiny tmpfs when the tests may mount one,
// else a read-only folder. Tests skip when neither is possible.
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace tkrtest {

class KleineSchijf {
public:
    // `map` must exist and be empty. With `vullen` the folder is full at once;
    // otherwise files can be made in it first and Vul() fills it afterwards.
    explicit KleineSchijf(const std::filesystem::path& map, const char* grootte = "64k", bool vullen = true)
        : map_(map)
    {
        const std::string opties = std::string("size=") + grootte;
        gemount_ = ::mount("tkrtest", map.c_str(), "tmpfs", 0, opties.c_str()) == 0;
        bruikbaar_ = gemount_ || ::geteuid() != 0;
        if (vullen)
            Vul();
    }
    // Fill it up so that nothing of any size fits any more (or make it read-only).
    void Vul()
    {
        if (gemount_) {
            std::string blok(4096, 'x');
            FILE* f = std::fopen((map_ / "vulsel").c_str(), "wb");
            while (f && std::fwrite(blok.data(), 1, blok.size(), f) == blok.size() && std::fflush(f) == 0) { }
            if (f)
                std::fclose(f);
            // What a last write left unused.
            for (int i = 0; i < 64; ++i) {
                FILE* g = std::fopen((map_ / ("vulsel" + std::to_string(i))).c_str(), "wb");
                if (!g)
                    break;
                const bool vol = std::fwrite(blok.data(), 1, 512, g) != 512 || std::fflush(g) != 0;
                std::fclose(g);
                if (vol)
                    break;
            }
        } else if (bruikbaar_) {
            std::filesystem::permissions(
                map_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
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
            if (e.path().filename().string().rfind("vulsel", 0) != 0)
                namen.push_back(e.path().filename().string());
        return namen;
    }

private:
    std::filesystem::path map_;
    bool gemount_ = false;
    bool bruikbaar_ = false;
};

} // namespace tkrtest
