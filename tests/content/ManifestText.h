#pragma once

#include "Manifest.h"

#include <gtest/gtest.h>

#include <string>

// A manifest read from the text, which the test expects to be well formed.
inline art::Manifest readManifestText(const std::string& text) {
    art::Manifest manifest;
    std::string error;
    EXPECT_TRUE(art::readManifest(text, "test.txt", manifest, error)) << error;
    return manifest;
}
