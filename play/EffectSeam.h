#pragma once

#include <string>

namespace engine {
class Node;
class Ref;
} // namespace engine

namespace slots_kelvo {

// Stands in for an effect of the play screen until the effect is built:
// each start answers with the one notification the effect posts when it
// ends, on a later frame (never inside the post that started it).
class EffectSeam {
public:
    // Answers with `answer` through `host`'s schedules; `host` outlives it.
    EffectSeam(engine::Node* host, std::string answer);

    // The answer carries `object` (retained until then), or nothing for null.
    void start(engine::Ref* object = nullptr);

private:
    engine::Node* _host;
    std::string _answer;
    unsigned int _started = 0;
};

} // namespace slots_kelvo
