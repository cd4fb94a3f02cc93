/*
 * Builds a bone node around one child sprite and keeps both in step with the exported data.
 * Initialisation creates the sprite first, because choosing a display works on it, then shows
 * display 0 and takes the setup pose. Later changes go through setDisplayIndex and applyPose.
 */
#include "engine/armature/Bone.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bone* Bone::create(const BoneData* data) {
    auto* bone = new Bone();
    return autoreleasedOrNull(bone, bone->initWithBoneData(data));
}

bool Bone::initWithBoneData(const BoneData* data) {
    if (!data) {
        log("armature", "a bone needs its data");
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    _data = data;
    setName(data->name);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _display = Sprite::create();
    if (!_display) {
        return false;
    }
    addChild(_display);
    // The index starts at -1, so this call is not taken for a repeat; a bone without displays gets
    // its sprite hidden here.
    setDisplayIndex(0);
    applyPose(data->setup);
    return true;
}

void Bone::setDisplayIndex(int index) {
    if (index == _displayIndex) {
        return;
    }
    _displayIndex = index;
    const bool shown = index >= 0 && index < static_cast<int>(_data->displays.size());
    if (shown) {
        _display->setTexture(_data->displays[index]);
    }
    _display->setVisible(shown);
}

const std::string& Bone::getDisplayName() const {
    static const std::string none;
    return _display->isVisible() ? _display->getPictureName() : none;
}

void Bone::applyPose(const BonePose& pose) {
    _pose = pose;
    setPosition(pose.x, pose.y);
    setScale(pose.scaleX, pose.scaleY);
    setRotation(pose.rotation);
    setSkewX(pose.skewX);
    setSkewY(pose.skewY);
    // Clamped before the cast, as a value beyond 0..255 would not fit; 127.6 becomes 128.
    setOpacity(static_cast<uint8_t>(std::lround(std::clamp(pose.opacity, 0.0f, 255.0f))));
}

} // namespace engine
