/*
 * Makes and checks the stored form of passwords. The iteration count and salt are written beside
 * the hash, so WachtwoordKlopt can repeat the derivation from the stored text alone. Checking and
 * recognising both rely on split, so what IsWachtwoordHash accepts is also what can be checked.
 * The salt differs per call, so two stored forms of one password cannot be compared with each
 * other.
 */
#include "platform/settings/PasswordHash.h"

#include "platform/settings/Sha256.h"

#include <random>
#include <vector>

namespace tkr {

namespace {

constexpr const char* Prefix = "pbkdf2-sha256$";
// A stored form may not make a check run for minutes.
constexpr uint32_t MaxIteraties = 10'000'000;

// The salt is held as raw bytes, but the hash stays in hex because the check compares hex texts.
struct Parts {
    uint32_t iterations = 0;
    std::string salt;
    std::string hashHex;
};

// Decodes two digits per byte: "4a" gives 4 * 16 + 10 = 74. Capitals are refused, which matches
// the lower-case output of toHex and keeps the later text comparison exact.
bool fromHex(const std::string& hex, std::string& out)
{
    if (hex.size() % 2 != 0)
        return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i + k];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
            if (d < 0)
                return false;
            v = v * 16 + d;
        }
        out.push_back(static_cast<char>(v));
    }
    return true;
}

bool split(const std::string& text, Parts& parts)
{
    const std::string prefix = Prefix;
    if (text.rfind(prefix, 0) != 0)
        return false;
    size_t a = prefix.size();
    size_t b = text.find('$', a);
    if (b == std::string::npos)
        return false;
    size_t c = text.find('$', b + 1);
    if (c == std::string::npos || text.find('$', c + 1) != std::string::npos)
        return false;
    std::string iter = text.substr(a, b - a);
    // The digits-only test keeps out signs and spaces that stoul would accept. At most 8 digits
    // means at most 99999999, which fits in 32 bits, so neither stoul nor the cast can overflow.
    if (iter.empty() || iter.size() > 8 || iter.find_first_not_of("0123456789") != std::string::npos)
        return false;
    parts.iterations = static_cast<uint32_t>(std::stoul(iter));
    if (parts.iterations == 0 || parts.iterations > MaxIteraties)
        return false;
    std::string hash;
    parts.hashHex = text.substr(c + 1);
    // The hash is decoded only to prove that it is valid hex for 32 bytes.
    return fromHex(text.substr(b + 1, c - b - 1), parts.salt) && !parts.salt.empty()
        && fromHex(parts.hashHex, hash) && hash.size() == 32;
}

std::string hashWith(const std::string& password, const std::string& salt, uint32_t iterations)
{
    return crypto::toHex(crypto::pbkdf2Sha256(password, salt, iterations, 32));
}

} // namespace

// The iteration count must lie between 1 and MaxIteraties, or split will refuse the result.
std::string MaakWachtwoordHash(const std::string& wachtwoord, uint32_t iteraties)
{
    if (wachtwoord.empty())
        return {};
    std::random_device random;
    std::string salt;
    for (int i = 0; i < 16; ++i)
        salt.push_back(static_cast<char>(random() & 0xFF));
    return Prefix + std::to_string(iteraties) + "$"
        + crypto::toHex(reinterpret_cast<const uint8_t*>(salt.data()), salt.size()) + "$"
        + hashWith(wachtwoord, salt, iteraties);
}

bool IsWachtwoordHash(const std::string& tekst)
{
    Parts parts;
    return split(tekst, parts);
}

bool WachtwoordKlopt(const std::string& getypt, const std::string& opgeslagen)
{
    if (opgeslagen.empty())
        return getypt.empty();
    Parts parts;
    // A text without the stored form matches nothing, not even the same text typed in.
    if (!split(opgeslagen, parts))
        return false;
    std::string mine = hashWith(getypt, parts.salt, parts.iterations);
    // Compare every character, so the time taken tells nothing about where they differ.
    unsigned diff = mine.size() ^ parts.hashHex.size();
    for (size_t i = 0; i < mine.size() && i < parts.hashHex.size(); ++i)
        diff |= static_cast<unsigned>(mine[i] ^ parts.hashHex[i]);
    return diff == 0;
}

} // namespace tkr
