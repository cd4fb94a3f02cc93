/*
 * Builds a tree of bone nodes from named armature data and steps its animation on each update.
 * initWithName looks up the data, creates and links the bones, measures their setup pose to size
 * the armature and place the skeleton, and creates the animation last. Holding _data keeps alive
 * the bone entries whose addresses are passed to the bones.
 */
#include "engine/armature/Armature.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {

Armature* Armature::create(const std::string& name) {
    auto* armature = new Armature();
    return autoreleasedOrNull(armature, armature->initWithName(name));
}

Armature::~Armature() = default;

bool Armature::initWithName(const std::string& name) {
    if (!Node::init()) {
        return false;
    }
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    _data = manager->getArmatureData(name);
    if (!_data) {
        log("armature", "no armature data named '%s'; load its .ExportJson first", name.c_str());
        return false;
    }
    setName(name);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _skeleton = Node::create();
    if (!_skeleton || !buildBones()) {
        return false;
    }
    _skeleton->setCascadeOpacityEnabled(true);
    _skeleton->setCascadeColorEnabled(true);
    addChild(_skeleton);
    fitContentSize();
    // Must exist before updates are scheduled, because update uses it without a check.
    _animation = std::make_unique<ArmatureAnimation>(this, manager->getAnimationData(name));
    scheduleUpdate();
    return true;
}

bool Armature::buildBones() {
    // All bones are created before any is linked, so a bone may come before its parent in the
    // data.
    for (const BoneData& boneData : _data->bones) {
        Bone* bone = Bone::create(&boneData);
        if (!bone) {
            return false;
        }
        _bones.pushBack(bone);
    }
    // The data was checked on loading: every parent exists and there is no cycle.
    for (Bone* bone : _bones) {
        const std::string& parent = bone->getBoneData().parent;
        Node* holder = parent.empty() ? _skeleton : getBone(parent);
        holder->addChild(bone, bone->getBoneData().z);
    }
    return true;
}

void Armature::fitContentSize() {
    bool any = false;
    Rect box;
    for (Bone* bone : _bones) {
        const Sprite* display = bone->getDisplay();
        const Size& size = display->getContentSize();
        if (!display->isVisible() || size.width <= 0 || size.height <= 0) {
            continue;
        }
        // Starts as bone to parent; each ancestor's transform is then multiplied on the left until
        // the result maps the bone's space to the skeleton's.
        AffineTransform toSkeleton = bone->getNodeToParentTransform();
        for (const Node* up = bone->getParent(); up != _skeleton; up = up->getParent()) {
            toSkeleton = up->getNodeToParentTransform() * toSkeleton;
        }
        const Rect rect = toSkeleton.apply(display->getBoundingBox());
        // The first rectangle replaces the default one, which would otherwise take part in the
        // union.
        box = any ? box.unionWithRect(rect) : rect;
        any = true;
    }
    setContentSize(box.size);
    // A box starting at x = -20 with width 80 puts the skeleton at x = 20 and the anchor at 20 /
    // 80 = 0.25. A zero side gives anchor 0 and avoids the division.
    _skeleton->setPosition(-box.origin);
    setAnchorPoint(Vec2(box.size.width > 0 ? -box.origin.x / box.size.width : 0,
                        box.size.height > 0 ? -box.origin.y / box.size.height : 0));
}

Bone* Armature::getBone(const std::string& boneName) const {
    for (Bone* bone : _bones) {
        if (bone->getBoneName() == boneName) {
            return bone;
        }
    }
    return nullptr;
}

void Armature::update(float dt) {
    _animation->update(dt);
}

} // namespace engine
