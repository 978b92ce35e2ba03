/*
 * Walks the arguments once, looks each up by its exact name and writes the value through the
 * pointer that option holds, so targets set before a bad argument keep their new value.
 */
#include "bench/support/BenchOpties.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace tkrbench {

bool LeesOpties(int argc, char** argv, std::initializer_list<Optie> opties, const char* gebruik)
{
    for (int i = 1; i < argc; ++i) {
        const Optie* gevonden = nullptr;
        for (const Optie& o : opties)
            if (!std::strcmp(argv[i], o.naam))
                gevonden = &o;
        if (!gevonden) {
            std::fprintf(stderr, "%s\n", gebruik);
            return false;
        }
        if (auto* vlag = std::get_if<bool*>(&gevonden->doel)) {
            **vlag = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s\n", gebruik);
            return false;
        }
        const char* waarde = argv[++i];
        std::visit(
            [&](auto* doel) {
                using T = std::remove_pointer_t<decltype(doel)>;
                // Text that is no number reads as 0 and is then raised to the minimum: "--runs
                // abc" with minimum 1 stores 1. Flags were handled above, but visit compiles this
                // body for bool too, hence the last test.
                if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t>)
                    *doel = static_cast<T>(std::max<int64_t>(gevonden->minimum, std::atoll(waarde)));
                else if constexpr (!std::is_same_v<T, bool>)
                    *doel = waarde;
            },
            gevonden->doel);
    }
    return true;
}

} // namespace tkrbench
