#include "play/AnsweringSeam.h"

#include "engine/base/CreateHelper.h"
#include "engine/events/NotificationCenter.h"

#include <utility>

namespace slots_kelvo {

namespace {

const char* const kAnswerKey = "answer";

} // namespace

AnsweringSeam* AnsweringSeam::create(std::vector<Answer> answers) {
    auto* seam = new AnsweringSeam(std::move(answers));
    return engine::autoreleasedOrNull(seam, seam->init());
}

AnsweringSeam::AnsweringSeam(std::vector<Answer> toPost) : answers(std::move(toPost)) {
    for (const Answer& posted : answers) {
        if (posted.object) {
            posted.object->retain();
        }
    }
}

AnsweringSeam::~AnsweringSeam() {
    for (const Answer& posted : answers) {
        if (posted.object) {
            posted.object->release();
        }
    }
}

void AnsweringSeam::onEnter() {
    Node::onEnter();
    // Never inside the post that started the effect: a later frame. Entering
    // again while it waits keeps the one call.
    scheduleOnce([this](float) { answer(); }, 0, kAnswerKey);
}

void AnsweringSeam::answer() {
    // An observer may replace the scene; the seam outlives its own posts.
    retain();
    removeFromParentAndCleanup(true);
    for (const Answer& posted : answers) {
        if (posted.object) {
            engine::NotificationCenter::getInstance()->postNotification(posted.name, posted.object);
        } else {
            engine::NotificationCenter::getInstance()->postNotification(posted.name);
        }
    }
    release();
}

} // namespace slots_kelvo
