#pragma once

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine {

class Bone;

// A skeleton of bones built from armature data that the data manager holds,
// with its animation. The bones are nodes (see Bone) under one skeleton
// node, the armature's only child; the backend draws them by walking the
// tree.
//
// The content size is the bounding box of the bones' pictures in the setup
// pose (pictures of unknown size count for nothing). The skeleton is placed
// so that this box starts at the armature's origin, and the default anchor
// point is where the skeleton's own origin falls in the box: an armature
// stands at its position by its skeleton's origin until the anchor is set.
class Armature : public Node {
public:
    // An autoreleased armature of the data of that name (its file must be
    // loaded into the ArmatureDataManager first), or nullptr with a log line.
    static Armature* create(const std::string& name);
    virtual bool initWithName(const std::string& name);
    ~Armature() override;

    // The bone of that name, not retained for the caller; nullptr when none.
    Bone* getBone(const std::string& boneName) const;
    // In the order of the data.
    const Vector<Bone*>& getBones() const { return _bones; }
    // The node holding the root bones.
    Node* getSkeleton() const { return _skeleton; }
    // Owned by the armature.
    ArmatureAnimation* getAnimation() const { return _animation.get(); }
    const ArmatureData& getArmatureData() const { return *_data; }

    // Steps the animation.
    void update(float dt) override;

protected:
    Armature() = default;

private:
    bool buildBones();
    void fitContentSize();

    std::shared_ptr<const ArmatureData> _data;
    Node* _skeleton = nullptr;
    Vector<Bone*> _bones;
    std::unique_ptr<ArmatureAnimation> _animation;
};

} // namespace engine
