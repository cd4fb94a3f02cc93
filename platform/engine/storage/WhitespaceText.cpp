/*
 * Copies an XML document in one pass and rewrites only the whitespace standing between a start tag
 * and the end tag right after it. run() chooses a handler by the characters after '<', and the
 * handler moves `_at` past what it has dealt with. Comments, CDATA sections and processing
 * instructions have their own end marks, because a '<' or '>' inside them is not markup.
 */
#include "engine/storage/WhitespaceText.h"

#include <cstring>

namespace engine {

namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Scanner {
public:
    Scanner(const char* data, size_t size) : _data(data), _size(size) { _out.reserve(size + size / 16); }

    std::string run() {
        while (_at < _size) {
            if (_data[_at] != '<') {
                _out += _data[_at++];
            } else if (startsWith("<!--")) {
                copyThrough("-->");
            } else if (startsWith("<![CDATA[")) {
                copyThrough("]]>");
            } else if (startsWith("<?")) {
                copyThrough("?>");
            } else if (startsWith("<!")) {
                // Tested after the comment and CDATA prefixes, which also begin with "<!".
                copyDeclaration();
            } else {
                copyTag();
            }
        }
        // Moves the result out, so a Scanner serves for one run.
        return std::move(_out);
    }

private:
    bool startsWith(const char* text) const {
        const size_t length = std::strlen(text);
        // The subtraction cannot wrap, because run() calls this only while `_at` is below `_size`.
        return _size - _at >= length && std::memcmp(_data + _at, text, length) == 0;
    }

    void copyTo(size_t end) {
        _out.append(_data + _at, end - _at);
        _at = end;
    }

    void copyThrough(const char* terminator) {
        const size_t length = std::strlen(terminator);
        // `end` is one past the bytes being compared, and it is checked against `_size` before
        // they are read. Without a terminator the rest of the document is copied.
        size_t end = _at + length;
        while (end <= _size && std::memcmp(_data + end - length, terminator, length) != 0) {
            ++end;
        }
        copyTo(end <= _size ? end : _size);
    }

    // Past the '>' that closes markup begun at `_at`, outside quotes and
    // (for a document type) outside its internal subset.
    size_t markupEnd() const {
        // Holds the open quote character, or 0 outside quotes. In `<a b="x>y">` the first '>' is
        // skipped for this reason; `depth` does the same for declarations between '[' and ']'.
        char quote = 0;
        int depth = 0;
        for (size_t i = _at + 1; i < _size; ++i) {
            const char c = _data[i];
            if (quote) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                return i + 1;
            }
        }
        return _size;
    }

    void copyDeclaration() { copyTo(markupEnd()); }

    void copyTag() {
        const size_t end = markupEnd();
        // True for a finished start tag that can have content: not `</a>`, not `<a/>`, and not a
        // tag cut off by the end of the data.
        const bool opens = _at + 1 < _size && _data[_at + 1] != '/' && end - _at >= 2 && _data[end - 2] != '/' &&
                           _data[end - 1] == '>';
        copyTo(end);
        if (!opens) {
            return;
        }
        size_t text = _at;
        while (text < _size && isXmlSpace(_data[text])) {
            ++text;
        }
        // Empty content, real text and child elements are left to run(), which copies them
        // unchanged.
        if (text == _at || text + 1 >= _size || _data[text] != '<' || _data[text + 1] != '/') {
            return;
        }
        for (size_t i = _at; i < text; ++i) {
            const char c = _data[i];
            // Drops the "\r" of a "\r\n" pair, so the pair gives one "&#10;"; a lone "\r" gives
            // one too.
            if (c == '\r' && i + 1 < text && _data[i + 1] == '\n') {
                continue;
            }
            _out += c == ' ' ? "&#32;" : c == '\t' ? "&#9;" : "&#10;";
        }
        // Skips the raw whitespace, which run() would otherwise copy after the references.
        _at = text;
    }

    const char* _data;
    size_t _size;
    size_t _at = 0;
    std::string _out;
};

} // namespace

std::string protectWhitespaceOnlyText(const char* data, size_t size) { return Scanner(data, size).run(); }

} // namespace engine
