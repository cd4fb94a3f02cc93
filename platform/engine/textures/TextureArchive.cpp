/*
 * Packs a picture's bytes into the archive format and unpacks them again. Packing runs compress,
 * pad to words, encipher, append; unpacking runs the same steps backwards, and without a key both
 * skip the word and cipher steps. The two directions must agree on the header layout, the byte
 * order and the word count, so a change to one needs the matching change in the other. Failures
 * come back as false with a reason in `error`, and nothing here logs.
 */
#include "engine/textures/TextureArchive.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace texture_archive {

namespace {

constexpr unsigned char kMagic[] = {'K', 'V', 'T', 'X'};
// Four magic bytes, version, flags and the 4-byte plain length: 4 + 1 + 1 + 4, with the plain
// length starting at offset 6.
constexpr size_t kHeaderSize = 10;
constexpr size_t kLengthSize = 4;

void putBigEndian(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

uint32_t readBigEndian(const unsigned char* p) {
    // Each byte is widened before its shift, because a plain byte promotes to signed int and 0x80
    // or more shifted by 24 would not fit. Bytes 00 00 01 02 give 258.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

std::vector<uint32_t> toWords(const unsigned char* bytes, size_t size) {
    // Rounds up to whole words, with a floor of two: 3 bytes give 2 words, 9 bytes give (9 + 3) /
    // 4 = 3. The words start at zero because the loop only ORs bytes in, which also makes the
    // padding zero. Byte 5 lands in word 1, shifted by 8.
    std::vector<uint32_t> words(std::max<size_t>(2, (size + 3) / 4), 0);
    for (size_t i = 0; i < size; ++i) {
        words[i / 4] |= uint32_t(bytes[i]) << (8 * (i % 4));
    }
    return words;
}

void appendWords(std::vector<unsigned char>& out, const std::vector<uint32_t>& words) {
    for (uint32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<unsigned char>(word >> shift));
        }
    }
}

// Takes the first `size` bytes and so drops the padding; `size` must not exceed four times the
// word count.
std::vector<unsigned char> fromWords(const std::vector<uint32_t>& words, size_t size) {
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>(words[i / 4] >> (8 * (i % 4)));
    }
    return bytes;
}

bool inflateExactly(const unsigned char* data, size_t size, size_t plainLength, std::vector<unsigned char>& out,
                    std::string& error) {
    out.assign(plainLength, 0);
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit(&stream) != Z_OK) {
        error = "zlib could not start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(plainLength);
    // One byte of spare room shows a stream longer than announced, and lets
    // zlib read the checksum of one that fills the buffer exactly.
    unsigned char spare = 0;
    int status = inflate(&stream, Z_FINISH);
    // With a plain length of 100, a stream of 100 bytes may stop here full but unfinished, and the
    // second call then ends it with total_out still 100. A stream of 101 ends with 101 and fails
    // the length test; a longer one fills the spare byte too and never reaches Z_STREAM_END. If
    // room was left in the buffer, more room would not help, so there is no second call.
    if (status != Z_STREAM_END && stream.avail_out == 0) {
        stream.next_out = &spare;
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
    }
    const size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = "its compressed data is damaged (or the archive key is wrong)";
    } else if (produced != plainLength) {
        error = "it inflates to " + std::to_string(produced) + " bytes, not the " + std::to_string(plainLength) +
                " its header gives (damaged, or the archive key is wrong)";
    } else {
        return true;
    }
    out.clear();
    return false;
}

} // namespace

bool isArchiveName(const std::string& name) {
    static const std::string kSuffix = ".pvr.ccz";
    // The length test comes first, since the subtraction would wrap around for a shorter name. The
    // match is case-sensitive.
    return name.size() >= kSuffix.size() && name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

bool pack(const std::vector<unsigned char>& picture, const std::optional<XxteaKey>& key,
          std::vector<unsigned char>& archive, std::string& error) {
    // The limit also keeps the length within the header's 32-bit field. `archive` is not touched
    // until compression has succeeded.
    if (picture.size() > MAX_PLAIN_LENGTH) {
        error = "the picture is over " + std::to_string(MAX_PLAIN_LENGTH) + " bytes";
        return false;
    }
    // Worst-case size for the buffer; compress2 overwrites it with the size really used, to which
    // the buffer is then cut.
    uLongf compressedSize = compressBound(static_cast<uLong>(picture.size()));
    std::vector<unsigned char> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, picture.data(), static_cast<uLong>(picture.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        error = "zlib could not compress the picture";
        return false;
    }
    compressed.resize(compressedSize);

    archive.assign(std::begin(kMagic), std::end(kMagic));
    archive.push_back(VERSION);
    archive.push_back(key ? FLAG_ENCIPHERED : 0);
    putBigEndian(archive, static_cast<uint32_t>(picture.size()));
    if (!key) {
        archive.insert(archive.end(), compressed.begin(), compressed.end());
        return true;
    }
    // Stored outside the enciphered words, because the reader needs it to tell compressed bytes
    // from padding.
    putBigEndian(archive, static_cast<uint32_t>(compressed.size()));
    std::vector<uint32_t> words = toWords(compressed.data(), compressed.size());
    xxteaEncipher(words, *key);
    appendWords(archive, words);
    return true;
}

bool unpack(const unsigned char* data, size_t size, const std::optional<XxteaKey>& key,
            std::vector<unsigned char>& picture, std::string& error) {
    picture.clear();
    // The size test must come first: it covers the magic, version, flags and length reads that
    // follow.
    if (size < kHeaderSize || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
        error = "not a texture archive (no KVTX header)";
        return false;
    }
    if (data[4] != VERSION) {
        error = "archive version " + std::to_string(data[4]) + " is not known";
        return false;
    }
    const bool enciphered = (data[5] & FLAG_ENCIPHERED) != 0;
    const size_t plainLength = readBigEndian(data + 6);
    // Checked before inflateExactly allocates a buffer of this length.
    if (plainLength > MAX_PLAIN_LENGTH) {
        error = "its header gives a plain length of " + std::to_string(plainLength) + " bytes, over the limit";
        return false;
    }
    const unsigned char* body = data + kHeaderSize;
    size_t bodySize = size - kHeaderSize;
    if (!enciphered) {
        return inflateExactly(body, bodySize, plainLength, picture, error);
    }
    if (!key) {
        error = "the archive is enciphered and no archive key is set";
        return false;
    }
    if (bodySize < kLengthSize) {
        error = "the archive ends inside its header";
        return false;
    }
    const size_t compressedSize = readBigEndian(body);
    body += kLengthSize;
    bodySize -= kLengthSize;
    const size_t wordCount = std::max<size_t>(2, (compressedSize + 3) / 4);
    // An exact match is required: a compressed length of 10 needs 3 words, so 12 bytes, and a
    // length of 3 needs the minimum of 8. It also guarantees that fromWords stays inside the
    // words.
    if (bodySize != wordCount * 4) {
        error = "its enciphered data is " + std::to_string(bodySize) + " bytes, which does not fit its length " +
                std::to_string(compressedSize) + " (truncated or damaged)";
        return false;
    }
    std::vector<uint32_t> words = toWords(body, bodySize);
    // Deciphering reports no failure of its own; a wrong key shows only when the resulting bytes
    // do not inflate as announced.
    xxteaDecipher(words, *key);
    const std::vector<unsigned char> compressed = fromWords(words, compressedSize);
    return inflateExactly(compressed.data(), compressed.size(), plainLength, picture, error);
}

} // namespace texture_archive
} // namespace engine
