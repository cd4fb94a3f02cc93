#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pomelo {

// The outer frame: 1 byte type, 3 bytes big-endian body length, the body.
enum class PackageType : uint8_t { Handshake = 1, HandshakeAck = 2, Heartbeat = 3, Data = 4, Kick = 5 };

constexpr size_t kPackageHeaderSize = 4;
// The most a package may carry: 16 MiB, also the most 3 length bytes can say.
constexpr size_t kMaxPackageBody = (size_t{1} << 24) - 1;

struct Package {
    PackageType type;
    std::vector<uint8_t> body;
};

// A package where it lies in the reader's buffer, read without a copy.
struct PackageView {
    PackageType type;
    const uint8_t* body;
    size_t size;
};

// Appends one package to out. False, out unchanged, when the body is longer
// than kMaxPackageBody.
bool encodePackage(PackageType type, const uint8_t* body, size_t size, std::vector<uint8_t>& out);

// Cuts a byte stream into packages as the bytes arrive.
class PackageReader {
public:
    enum class Result { Package, NeedMore, Error };

    // maxBody: packages announcing a longer body are an error.
    explicit PackageReader(size_t maxBody = kMaxPackageBody);

    // Appends received bytes; they are consumed by next().
    void feed(const uint8_t* data, size_t size);
    // Takes the next whole package. After Error, the reader stays in error
    // and error() says why.
    Result next(Package& out);
    // The same without copying the body, which stays valid until the next
    // feed().
    Result next(PackageView& out);
    // True when bytes of an unfinished package are waiting: a stream that
    // ends now ends with a truncated package.
    bool hasPartial() const;
    const std::string& error() const { return _error; }

private:
    size_t _maxBody;
    std::vector<uint8_t> _buffer;
    size_t _start = 0;
    std::string _error;
};

} // namespace pomelo
