/*
 * Frames packages for the wire and cuts the received stream back into them. PackageReader keeps
 * one buffer: feed() appends to it, and next() moves _start past each whole package. feed() may
 * move the bytes an earlier PackageView points into, so finish with a view before feeding more.
 * The first error is kept in _error, after which feed() ignores its input and next() keeps
 * returning Error.
 */
#include "pomelo/PackageCodec.h"

namespace pomelo {

bool encodePackage(PackageType type, const uint8_t* body, size_t size, std::vector<uint8_t>& out) {
    if (size > kMaxPackageBody) {
        return false;
    }
    out.push_back(static_cast<uint8_t>(type));
    // Big-endian: a body of 300 bytes (0x00012C) gives the length bytes 0, 1 and 44.
    out.push_back(static_cast<uint8_t>(size >> 16));
    out.push_back(static_cast<uint8_t>(size >> 8));
    out.push_back(static_cast<uint8_t>(size));
    out.insert(out.end(), body, body + size);
    return true;
}

PackageReader::PackageReader(size_t maxBody) : _maxBody(maxBody) {}

void PackageReader::feed(const uint8_t* data, size_t size) {
    if (!_error.empty()) {
        return;
    }
    // Drop what was consumed before growing, so the buffer holds one
    // unfinished package at most.
    if (_start > 0) {
        _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(_start));
        _start = 0;
    }
    _buffer.insert(_buffer.end(), data, data + size);
}

PackageReader::Result PackageReader::next(Package& out) {
    PackageView view{};
    const Result result = next(view);
    if (result == Result::Package) {
        out.type = view.type;
        out.body.assign(view.body, view.body + view.size);
    }
    return result;
}

PackageReader::Result PackageReader::next(PackageView& out) {
    if (!_error.empty()) {
        return Result::Error;
    }
    const size_t available = _buffer.size() - _start;
    if (available < kPackageHeaderSize) {
        return Result::NeedMore;
    }
    const uint8_t* header = _buffer.data() + _start;
    const uint8_t type = header[0];
    if (type < static_cast<uint8_t>(PackageType::Handshake) || type > static_cast<uint8_t>(PackageType::Kick)) {
        _error = "unknown package type " + std::to_string(type);
        return Result::Error;
    }
    const size_t length = (size_t{header[1]} << 16) | (size_t{header[2]} << 8) | header[3];
    // Checked before the body has arrived, so an oversized announcement fails at once instead of
    // being buffered.
    if (length > _maxBody) {
        _error = "package body of " + std::to_string(length) + " bytes is over the cap of " +
                 std::to_string(_maxBody);
        return Result::Error;
    }
    // Nothing is consumed here, so the header is read again on the next call.
    if (available < kPackageHeaderSize + length) {
        return Result::NeedMore;
    }
    out = PackageView{static_cast<PackageType>(type), header + kPackageHeaderSize, length};
    // Moves the offset only; the bytes stay where they are, which keeps the view's body pointer
    // valid.
    _start += kPackageHeaderSize + length;
    return Result::Package;
}

bool PackageReader::hasPartial() const {
    return _buffer.size() > _start;
}

} // namespace pomelo
