// texture-pack --key K1,K2,K3,K4 [--plain] in.png out.pvr.ccz
//
// Packs a PNG into our texture archive: compressed, and enciphered under
// the four-word key the game is configured with, unless --plain is given.
// Key words are decimal or 0x-prefixed hexadecimal.

#include "engine/images/Image.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/TextureArchive.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Exit status for a bad command line; failures in reading, packing or writing return 1.
constexpr int kUsageError = 2;

int usage(const char* problem) {
    std::fprintf(stderr, "texture-pack: %s\nusage: texture-pack --key K1,K2,K3,K4 [--plain] in.png out.pvr.ccz\n",
                 problem);
    return kUsageError;
}

// Splits the text at commas and returns a key only if every word parses and the count matches the
// key's size; otherwise the result is empty.
std::optional<engine::XxteaKey> parseKey(const std::string& text) {
    engine::XxteaKey key{};
    std::istringstream words(text);
    std::string word;
    size_t count = 0;
    while (std::getline(words, word, ',')) {
        // The count is tested before anything is stored, so a surplus word can't write past the
        // array. An empty word, as in "1,,3,4", would otherwise parse as 0.
        if (count == key.size() || word.empty()) {
            return std::nullopt;
        }
        char* end = nullptr;
        // strtoull sets errno on overflow but never clears it, so an older error would reject a
        // good word.
        errno = 0;
        const unsigned long long value = std::strtoull(word.c_str(), &end, 0);
        // The end test catches trailing characters, as in "12x". The minus test is needed because
        // strtoull accepts a sign and wraps: "-18446744073709551615" would come back as 1.
        if (errno != 0 || *end != '\0' || value > 0xffffffffull || word[0] == '-') {
            return std::nullopt;
        }
        key[count++] = static_cast<uint32_t>(value);
    }
    if (count != key.size()) {
        return std::nullopt;
    }
    return key;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<engine::XxteaKey> key;
    bool plain = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--key") {
            // The bounds test must come first, since argv[++i] reads the next argument. The
            // increment also keeps the key text from being taken as a file name.
            if (i + 1 == argc || !(key = parseKey(argv[++i]))) {
                return usage("--key needs four 32-bit words separated by commas");
            }
        } else if (arg == "--plain") {
            plain = true;
        } else if (arg.rfind("--", 0) == 0) {
            return usage(("unknown option " + arg).c_str());
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        return usage("give one input PNG and one output file");
    }
    // Giving both options is accepted; --plain then wins in the pack call below.
    if (!key && !plain) {
        return usage("give --key, or --plain for an archive anyone can read");
    }

    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    const std::vector<unsigned char> picture = fileUtils->getDataFromFile(files[0]);
    engine::Image image;
    // Decoding only proves the picture is readable and supplies the size for the closing message;
    // the archive is packed from the PNG file's own bytes, not from the decoded pixels.
    if (engine::Image::detectFormat(picture.data(), picture.size()) != engine::Image::Format::PNG ||
        !image.initWithImageData(picture.data(), picture.size(), files[0])) {
        std::fprintf(stderr, "texture-pack: %s is not a readable PNG\n", files[0].c_str());
        return 1;
    }
    std::vector<unsigned char> archive;
    std::string error;
    if (!engine::texture_archive::pack(picture, plain ? std::nullopt : key, archive, error)) {
        std::fprintf(stderr, "texture-pack: %s: %s\n", files[0].c_str(), error.c_str());
        return 1;
    }
    // Reached only after packing succeeded, so an earlier failure leaves an existing output file
    // untouched.
    if (!fileUtils->writeDataToFile(archive, files[1])) {
        std::fprintf(stderr, "texture-pack: could not write %s\n", files[1].c_str());
        return 1;
    }
    std::printf("%s: %dx%d, %zu bytes packed into %zu%s\n", files[1].c_str(), image.getWidth(), image.getHeight(),
                picture.size(), archive.size(), plain ? " (plain)" : " (enciphered)");
    return 0;
}
