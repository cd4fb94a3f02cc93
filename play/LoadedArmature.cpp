/*
 * Starts the armatures that loadArmature makes. playOnCentre builds on playArmature, passing the
 * armature's name as the movement too, and places the result by the node's content size at that
 * moment, so the node needs its size beforehand.
 */
#include "play/LoadedArmature.h"

#include "engine/armature/Armature.h"
#include "play/EffectArt.h"

namespace slots_kelvo {

engine::Armature* playArmature(const char* exportFile, const char* name, const char* movement) {
    engine::Armature* armature = loadArmature(exportFile, name);
    if (armature) {
        armature->getAnimation()->play(movement);
    }
    return armature;
}

void playOnCentre(engine::Node* node, const char* exportFile, const char* name, int tag) {
    engine::Armature* armature = node ? playArmature(exportFile, name, name) : nullptr;
    if (armature) {
        armature->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        armature->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
        node->addChild(armature, 0, tag);
    }
}

} // namespace slots_kelvo
