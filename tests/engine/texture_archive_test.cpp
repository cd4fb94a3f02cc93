/*
 * Checks the packing of pictures into compressed, optionally enciphered archives, and the XXTEA
 * cipher beneath them. The tests rely on a 10-byte header: four bytes of magic, a version, a flags
 * byte and the plain length with its highest byte first. A zlib stream follows directly or, in an
 * enciphered archive, after a further four-byte length. Packing and unpacking must restore the
 * picture exactly, and unpacking must refuse bytes or keys that do not match.
 */
#include "engine/textures/TextureArchive.h"
#include "engine/textures/Xxtea.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace archive = engine::texture_archive;
using engine::XxteaKey;

const XxteaKey kKey = {0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u};

// Repeatable test data without randomness. The i / 7 term matters because i * 37 alone would
// repeat after 256 bytes; at i = 7 the value is 259 + 1 = 260, which is stored as 4.
std::vector<unsigned char> bytesOf(size_t size) {
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>((i * 37 + i / 7) & 0xff);
    }
    return bytes;
}

std::vector<unsigned char> packed(const std::vector<unsigned char>& picture, const std::optional<XxteaKey>& key) {
    std::vector<unsigned char> out;
    std::string error;
    // A helper that returns a value cannot use the fatal ASSERT macros, so a failed pack is
    // recorded and the test goes on with whatever out holds.
    EXPECT_TRUE(archive::pack(picture, key, out, error)) << error;
    return out;
}

TEST(XxteaTest, matches_the_published_all_zero_vector_and_deciphers_back) {
    // Two words are the shortest block that XXTEA works on. Both calls change the vector in place.
    std::vector<uint32_t> block = {0, 0};
    engine::xxteaEncipher(block, {0, 0, 0, 0});
    EXPECT_EQ(block, (std::vector<uint32_t>{0x053704abu, 0x575d8c80u}));
    engine::xxteaDecipher(block, {0, 0, 0, 0});
    EXPECT_EQ(block, (std::vector<uint32_t>{0, 0}));

    // Longer blocks wrap their last word into the first: every word must come back.
    std::vector<uint32_t> longer = {1, 2, 3, 4, 5, 6, 7};
    engine::xxteaEncipher(longer, kKey);
    // A cipher that did nothing would pass the round trip, so the last word is checked for a
    // change first.
    EXPECT_NE(longer[6], 7u);
    engine::xxteaDecipher(longer, kKey);
    EXPECT_EQ(longer, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(TextureArchiveTest, round_trips_with_and_without_a_key_at_every_padding) {
    // The cipher works on four-byte words, so the sizes lie on and around word boundaries, with an
    // empty picture and one of several thousand bytes at the ends.
    for (size_t size : {0u, 1u, 3u, 4u, 7u, 8u, 9u, 4099u}) {
        for (bool enciphered : {false, true}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, enciphered " << enciphered);
            const std::vector<unsigned char> picture = bytesOf(size);
            const std::optional<XxteaKey> key = enciphered ? std::optional<XxteaKey>(kKey) : std::nullopt;
            const std::vector<unsigned char> bytes = packed(picture, key);
            // Fatal, because the next lines index into the header and would read past the end of a
            // shorter result.
            ASSERT_GE(bytes.size(), 10u);
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "KVTX");
            EXPECT_EQ(bytes[5] & archive::FLAG_ENCIPHERED, enciphered ? 1 : 0);

            std::vector<unsigned char> unpacked;
            std::string error;
            ASSERT_TRUE(archive::unpack(bytes.data(), bytes.size(), key, unpacked, error)) << error;
            EXPECT_EQ(unpacked, picture);
        }
    }
}

TEST(TextureArchiveTest, an_enciphered_archive_hides_its_zlib_stream) {
    const std::vector<unsigned char> plain = packed(bytesOf(64), std::nullopt);
    const std::vector<unsigned char> enciphered = packed(bytesOf(64), kKey);
    // The plain body starts with the zlib header; the enciphered one, after its length, does not.
    EXPECT_EQ(plain[10], 0x78);
    // Both archives hold the same picture, so the streams would be equal without the cipher. The
    // enciphered one is read from byte 14, past the header and its extra length.
    EXPECT_NE(std::vector<unsigned char>(enciphered.begin() + 14, enciphered.begin() + 18),
              std::vector<unsigned char>(plain.begin() + 10, plain.begin() + 14));
}

TEST(TextureArchiveTest, wrong_keys_and_damage_are_refused) {
    const std::vector<unsigned char> good = packed(bytesOf(500), kKey);
    const std::vector<unsigned char> plainGood = packed(bytesOf(500), std::nullopt);
    // Both helpers take the bytes by value, so the good archives stay intact for the cases that
    // follow.
    auto changed = [](std::vector<unsigned char> bytes, size_t at, unsigned char value) {
        bytes[at] = value;
        return bytes;
    };
    auto cut = [](std::vector<unsigned char> bytes, size_t count) {
        bytes.resize(bytes.size() - count);
        return bytes;
    };
    // One flipped bit in the last key word is the smallest possible key error, and it must still
    // be noticed.
    XxteaKey nearKey = kKey;
    nearKey[3] ^= 1;
    // Bytes 6 to 9 hold the plain length, here 500 or 0x01f4. Adding one to byte 9 claims 501
    // bytes, taking one off claims 499, and 0x7f in byte 6 claims more than two billion.
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        std::optional<XxteaKey> key;
    } cases[] = {
        {"a key one bit off", good, nearKey},
        {"no key for an enciphered archive", good, std::nullopt},
        {"an enciphered byte changed", changed(good, 40, good[40] ^ 0x10), kKey},
        {"a compressed byte changed", changed(plainGood, 30, plainGood[30] ^ 0x10), std::nullopt},
        {"the last word cut off", cut(good, 4), kKey},
        {"the stream cut short", cut(plainGood, 20), std::nullopt},
        {"a plain length one too many", changed(good, 9, good[9] + 1), kKey},
        {"a plain length one too few", changed(plainGood, 9, plainGood[9] - 1), std::nullopt},
        {"an absurd plain length", changed(plainGood, 6, 0x7f), std::nullopt},
        {"an unknown version", changed(good, 4, 9), kKey},
        {"another magic", changed(good, 0, 'X'), kKey},
        {"the header only", cut(good, good.size() - 10), kKey},
        {"less than a header", {'K', 'V', 'T', 'X', 1}, kKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled beforehand, so the last check proves that a failed unpack empties the output
        // instead of leaving old bytes in it.
        std::vector<unsigned char> picture = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(archive::unpack(c.bytes.data(), c.bytes.size(), c.key, picture, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(picture.empty());
    }
}

// The full suffix has to stand at the very end, folders in front do not matter, and a name shorter
// than the suffix is simply no archive.
TEST(TextureArchiveTest, only_names_ending_in_pvr_ccz_are_archives) {
    EXPECT_TRUE(archive::isArchiveName("games.pvr.ccz"));
    EXPECT_TRUE(archive::isArchiveName("sheets/live.pvr.ccz"));
    EXPECT_FALSE(archive::isArchiveName("games.pvr"));
    EXPECT_FALSE(archive::isArchiveName("games.pvr.ccz.png"));
    EXPECT_FALSE(archive::isArchiveName("ccz"));
}

} // namespace
