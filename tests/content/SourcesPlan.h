#pragma once

#include "ContentPlan.h"
#include "MachineDesign.h"
#include "Manifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What art-pack makes of the content's sources: every resource of the
// manifest and of the designs, in its folder.
inline art::ContentPlan readSourcesPlan() {
    art::Manifest manifest;
    std::vector<art::MachineDesign> designs;
    art::ContentPlan plan;
    std::string error;
    EXPECT_TRUE(art::readManifestFolder(KELVO_CONTENT_SOURCE_DIR "/manifest", manifest, error) &&
                art::readMachineDesigns(KELVO_CONTENT_SOURCE_DIR "/machines", designs, error) &&
                art::planContent(manifest, designs, plan, error))
        << error;
    return plan;
}
