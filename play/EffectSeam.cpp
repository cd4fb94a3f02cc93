#include "play/EffectSeam.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "play/Retained.h"

#include <utility>

namespace slots_kelvo {

EffectSeam::EffectSeam(engine::Node* host, std::string answer) : _host(host), _answer(std::move(answer)) {}

void EffectSeam::start(engine::Ref* object) {
    std::shared_ptr<engine::Ref> held = retained(object);
    const std::string answer = _answer;
    // One key per start, so starts in one frame are each answered.
    _host->scheduleOnce(
        [answer, held](float) {
            engine::NotificationCenter::getInstance()->postNotification(answer, held.get());
        },
        0.0f, _answer + " " + std::to_string(++_started));
}

} // namespace slots_kelvo
