/*
 * Compares the hash functions with published answers and then checks the stored password form
 * built on them. The known answers pin the exact bytes, which matters because stored hashes must
 * stay readable. The password test makes a hash, checks typed texts against it and feeds in
 * malformed forms, which must be turned down without an exception.
 */
#include "platform/settings/PasswordHash.h"
#include "platform/settings/Sha256.h"

#include <gtest/gtest.h>

using namespace tkr;

// The 56-character text no longer fits one 64-byte block once the padding byte and the 8-byte
// length are added (65), so it needs a second block. A million characters are exactly 15625
// blocks, so there the padding gets a block of its own.
TEST(Crypto, Sha256KnownAnswers)
{
    struct Case {
        std::string input;
        const char* hex;
    } cases[] = {
        { "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
        { std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0" },
    };
    // A failure prints the length, since one input is a million characters long.
    for (const auto& c : cases)
        EXPECT_EQ(crypto::toHex(crypto::sha256(c.input)), c.hex) << c.input.size();
}

TEST(Crypto, HmacAndPbkdf2KnownAnswers)
{
    // HMAC-SHA-256 test cases 1 and 6 of RFC 4231 (the second with a key longer than a block).
    EXPECT_EQ(crypto::toHex(crypto::hmacSha256(std::string(20, '\x0b'), "Hi There")),
        "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    // The key of 131 bytes exceeds the 64-byte block and is hashed to 32 bytes first; the 20-byte
    // key above is used as it is, padded with zeros.
    EXPECT_EQ(crypto::toHex(crypto::hmacSha256(
                  std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
        "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");

    // PBKDF2-HMAC-SHA-256 vectors of RFC 7914, two blocks of output each.
    EXPECT_EQ(crypto::toHex(crypto::pbkdf2Sha256("passwd", "salt", 1, 64)),
        "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
        "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    // With one round, as above, the repeated HMAC steps are never reached; this case runs them.
    EXPECT_EQ(crypto::toHex(crypto::pbkdf2Sha256("Password", "NaCl", 80000, 64)),
        "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
        "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
}

TEST(PasswordHash, StoredFormChecksTheTypedText)
{
    std::string stored = MaakWachtwoordHash("geheim", 1000);
    EXPECT_TRUE(IsWachtwoordHash(stored));
    // The round count is part of the stored text, so a hash can be checked later with the count it
    // was made with.
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$1000$", 0), 0u);
    EXPECT_EQ(stored.find("geheim"), std::string::npos);
    EXPECT_NE(stored, MaakWachtwoordHash("geheim", 1000)) << "every hash has its own salt";

    EXPECT_TRUE(WachtwoordKlopt("geheim", stored));
    EXPECT_FALSE(WachtwoordKlopt("Geheim", stored));
    EXPECT_FALSE(WachtwoordKlopt("", stored));

    EXPECT_EQ(MaakWachtwoordHash(""), "") << "no password stays no password";
    EXPECT_TRUE(WachtwoordKlopt("", ""));
    // An empty stored value matches an empty text and nothing else.
    EXPECT_FALSE(WachtwoordKlopt("x", ""));

    // Texts that are not the stored form: a password in the clear, a damaged or absurd form.
    for (const std::string& bad :
        { std::string("geheim"), std::string("pbkdf2-sha256$1000$zz$00"), stored.substr(0, stored.size() - 2),
            std::string("pbkdf2-sha256$99999999$00$") + std::string(64, '0'),
            std::string("pbkdf2-sha256$0$00$") + std::string(64, '0') }) {
        // "zz" is not hexadecimal, the shortened form lacks the last hash byte, and the round
        // counts 99999999 and 0 are out of range. A password in the clear does not match even
        // itself.
        EXPECT_FALSE(IsWachtwoordHash(bad)) << bad;
        EXPECT_FALSE(WachtwoordKlopt("geheim", bad)) << bad;
    }
}
