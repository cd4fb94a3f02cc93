#pragma once

#include "ContentPlan.h"

#include <string>

namespace art {

// "file_list.json": every loose picture of every folder, then each sheet's
// plist and texture, by index; and every sheet frame with the indexes of
// its sheet's plist and texture.
std::string fileListJson(const ContentPlan& plan);

// "preloadres.json": for each list ("common", "playcom", every machine's
// tag) the pictures, armature exports, sheets with their textures, music
// and effects marked preload, under "<list>_image", "<list>_ExportJson",
// "<list>_plist", "<list>_texture", "<list>_music" and "<list>_effect".
std::string preloadJson(const ContentPlan& plan);

} // namespace art
