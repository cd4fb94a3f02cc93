#pragma once

// Whether purchase data carries the store's signature: checked with openssl
// against the store's public test key, as the dev server checks it.

#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <string>

inline bool signedByTheStore(const std::string& data, const std::string& base64Signature) {
    const TempFolder folder;
    std::ofstream(folder.path() + "data", std::ios::binary) << data;
    std::ofstream(folder.path() + "signature.b64", std::ios::binary) << base64Signature << "\n";
    const std::string command = "base64 -d " + folder.path() + "signature.b64 >" + folder.path() +
                                "signature && openssl dgst -sha1 -verify " KELVO_FIXTURES_DIR
                                "/store/public.pem -signature " +
                                folder.path() + "signature " + folder.path() + "data >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
