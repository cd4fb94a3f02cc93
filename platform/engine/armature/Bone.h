#pragma once

#include "engine/armature/BoneData.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Sprite;

// One bone of an armature, as a node: its transform is the bone's current
// pose relative to its parent bone (or, for a root bone, to the armature's
// skeleton), its child bones are child nodes, and its current picture is a
// centred child sprite the drawing backend draws like any other. Opacity and
// colour cascade to the picture and the child bones.
class Bone : public Node {
public:
    // An autoreleased bone showing its first display in the setup pose, or
    // nullptr. `data` is not copied: the armature keeps the data alive.
    static Bone* create(const BoneData* data);
    virtual bool initWithBoneData(const BoneData* data);

    const std::string& getBoneName() const { return _data->name; }
    const BoneData& getBoneData() const { return *_data; }

    // Shows display `index` of the bone's list; -1 or an index without a
    // picture hides the picture.
    void setDisplayIndex(int index);
    int getDisplayIndex() const { return _displayIndex; }
    // The picture shown now; empty when none is.
    const std::string& getDisplayName() const;
    // The child sprite that shows the picture; not retained for the caller.
    Sprite* getDisplay() const { return _display; }

    // Moves the node to the pose.
    void applyPose(const BonePose& pose);
    const BonePose& getPose() const { return _pose; }

protected:
    Bone() = default;

private:
    const BoneData* _data = nullptr;
    Sprite* _display = nullptr;
    int _displayIndex = -1;
    BonePose _pose;
};

} // namespace engine
