/*
 * Checks the package framing in both directions: a one-byte type and a three-byte length in front
 * of the body. The encoder is compared with literal bytes, and its output then becomes the input
 * of the reader tests. A reader takes bytes through feed in pieces of whatever size and hands
 * packages out through next until it answers NeedMore or Error. The bad and cut streams are
 * written by hand, since they need headers a valid package would not have.
 */
#include "pomelo/PackageCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pomelo::Package;
using pomelo::PackageReader;
using pomelo::PackageType;

namespace {

std::vector<uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int value : values) {
        out.push_back(static_cast<uint8_t>(value));
    }
    return out;
}

// EXPECT_TRUE rather than ASSERT_TRUE, because gtest's fatal assertions need a function returning
// void; a refused package is reported and the caller still gets `out`.
std::vector<uint8_t> encoded(PackageType type, const std::string& body) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(encodePackage(type, reinterpret_cast<const uint8_t*>(body.data()), body.size(), out));
    return out;
}

} // namespace

TEST(PackageCodec, header_is_type_then_big_endian_length) {
    EXPECT_EQ(encoded(PackageType::Heartbeat, ""), bytes({3, 0, 0, 0}));
    EXPECT_EQ(encoded(PackageType::Data, "abc"), bytes({4, 0, 0, 3, 'a', 'b', 'c'}));
    // 0x012345 is 74565 bytes: three different length bytes, so a swapped order would show.
    const std::vector<uint8_t> big = encoded(PackageType::Kick, std::string(0x012345, 'x'));
    EXPECT_EQ(std::vector<uint8_t>(big.begin(), big.begin() + 4), bytes({5, 0x01, 0x23, 0x45}));
}

TEST(PackageCodec, body_over_16_mib_is_refused_and_leaves_output_alone) {
    std::vector<uint8_t> out = {9};
    const std::vector<uint8_t> body(pomelo::kMaxPackageBody + 1, 0);
    EXPECT_FALSE(encodePackage(PackageType::Data, body.data(), body.size(), out));
    EXPECT_EQ(out, bytes({9}));
    // One byte less is exactly the limit, which is still accepted.
    EXPECT_TRUE(encodePackage(PackageType::Data, body.data(), body.size() - 1, out));
}

TEST(PackageReader, cuts_packages_at_any_split_of_the_stream) {
    std::vector<uint8_t> stream = encoded(PackageType::Handshake, "{\"code\":200}");
    const std::vector<uint8_t> second = encoded(PackageType::Heartbeat, "");
    const std::vector<uint8_t> third = encoded(PackageType::Data, "xyz");
    stream.insert(stream.end(), second.begin(), second.end());
    stream.insert(stream.end(), third.begin(), third.end());
    // The stream is 16 + 4 + 7 = 27 bytes, so the steps run from single bytes to all three
    // packages in one feed. Step 10 feeds 10, 10 and 7.
    for (size_t step = 1; step <= stream.size(); ++step) {
        PackageReader reader;
        std::vector<Package> got;
        for (size_t at = 0; at < stream.size(); at += step) {
            reader.feed(stream.data() + at, std::min(step, stream.size() - at));
            Package package;
            PackageReader::Result result;
            // One feed may complete several packages, so next is called until it has no more to
            // give.
            while ((result = reader.next(package)) == PackageReader::Result::Package) {
                got.push_back(package);
            }
            ASSERT_EQ(result, PackageReader::Result::NeedMore) << "step " << step;
        }
        ASSERT_EQ(got.size(), 3u) << "step " << step;
        EXPECT_EQ(got[0].type, PackageType::Handshake);
        EXPECT_EQ(std::string(got[0].body.begin(), got[0].body.end()), "{\"code\":200}");
        EXPECT_EQ(got[1].type, PackageType::Heartbeat);
        EXPECT_TRUE(got[1].body.empty());
        EXPECT_EQ(std::string(got[2].body.begin(), got[2].body.end()), "xyz");
        EXPECT_FALSE(reader.hasPartial());
    }
}

TEST(PackageReader, bad_headers_are_errors_that_stick) {
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        size_t cap;
    };
    // The length case has only a header, announcing 0x1001 bytes against a cap of 0x1000: the
    // error must come without waiting for the body.
    const Case cases[] = {
        {"type 0", bytes({0, 0, 0, 0}), pomelo::kMaxPackageBody},
        {"type 6", bytes({6, 0, 0, 0}), pomelo::kMaxPackageBody},
        {"type 255", bytes({255, 0, 0, 1, 'x'}), pomelo::kMaxPackageBody},
        {"length over the cap", bytes({4, 0, 0x10, 0x01}), 0x1000},
        {"bad type after a good package", bytes({3, 0, 0, 0, 7, 0, 0, 0}), pomelo::kMaxPackageBody},
    };
    for (const Case& c : cases) {
        PackageReader reader(c.cap);
        reader.feed(c.stream.data(), c.stream.size());
        Package package;
        PackageReader::Result result;
        while ((result = reader.next(package)) == PackageReader::Result::Package) {
        }
        EXPECT_EQ(result, PackageReader::Result::Error) << c.name;
        EXPECT_FALSE(reader.error().empty()) << c.name;
        // A valid heartbeat after the error must not revive the reader.
        const std::vector<uint8_t> good = bytes({3, 0, 0, 0});
        reader.feed(good.data(), good.size());
        EXPECT_EQ(reader.next(package), PackageReader::Result::Error) << c.name;
    }
}

TEST(PackageReader, a_stream_ending_inside_a_package_is_truncated) {
    // Cut after the type, inside the length, and with 2 of 5 body bytes present.
    const std::vector<std::vector<uint8_t>> cut = {bytes({4}), bytes({4, 0, 0}), bytes({4, 0, 0, 5, 'a', 'b'})};
    for (const std::vector<uint8_t>& stream : cut) {
        PackageReader reader;
        reader.feed(stream.data(), stream.size());
        Package package;
        EXPECT_EQ(reader.next(package), PackageReader::Result::NeedMore);
        EXPECT_TRUE(reader.hasPartial()) << stream.size() << " bytes";
    }
}
