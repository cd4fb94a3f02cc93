#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace slots_kelvo {

// What the play screen's effects and dialogs that are not built yet answer
// with: an invisible node that, one frame after it enters the scene, posts
// the notifications the real one posts when it ends, in order, once, and
// then leaves. It goes with the scene, so a scene that is left early never
// answers. Engine thread only.
class AnsweringSeam : public engine::Node {
public:
    // One notification to post; `object` (may be null) is held until then.
    struct Answer {
        std::string name;
        engine::Ref* object = nullptr;
    };

    // An autoreleased seam that will post `answers`.
    static AnsweringSeam* create(std::vector<Answer> answers);
    ~AnsweringSeam() override;

    void onEnter() override;

private:
    explicit AnsweringSeam(std::vector<Answer> answers);
    void answer();

    std::vector<Answer> answers;
};

} // namespace slots_kelvo
