// The coin and experience flights: trails and spinning sprites flying on
// curves to the counter they fill.

#include "play/SymbolLineLayer.h"

#include "core/Retained.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Vector.h"
#include "engine/events/NotificationPayload.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "play/FrameNames.h"
#include "play/ParticleAnimationParams.h"
#include "play/PlayScreenState.h"

namespace slots_kelvo {

namespace {

constexpr int kFlightZ = 14;
constexpr float kPathSeconds = 1.0f;
constexpr int kFrames = 10;
constexpr float kFrameSeconds = 0.1f;
constexpr float kSpinSeconds = 1.0f;
constexpr float kSpinDegrees = 360;
// The last stream arrives 1.3 s after the start; 0.1 s later the flight is over.
constexpr float kFlightSeconds = 1.4f;

// One element of a flight: its curve's control point as shares of the
// window's width and height, and when it leaves.
struct Departure {
    float controlX;
    float controlY;
    float delay;
};
// The latest departure of both tables (0.3 s) plus kPathSeconds has to stay below kFlightSeconds,
// or the end of the flight removes an element still on its way.
const Departure kTrails[] = {{0.23f, 0.2f, 0}, {0.30f, 0.2f, 0.2f}};
const Departure kStreams[] = {{0.15f, 0, 0}, {0.25f, 0.2f, 0.15f}, {0.35f, 0.2f, 0.3f}, {0.37f, 0.2f, 0.2f}};

// In a window of 1000 x 500 the first trail's shares (0.23, 0.2) give the control point (230,
// 100).
engine::Vec2 controlPoint(const Departure& departure) {
    const engine::Size& window = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(departure.controlX * window.width, departure.controlY * window.height);
}

// Waits `delay`, then the eased curve to `to`, leaving toward `control`.
engine::Sequence* delayedPath(float delay, const engine::Vec2& control, const engine::Vec2& to) {
    // The second control point lies on the end point, so `control` alone bends the curve.
    engine::BezierConfig curve{control, to, to};
    // The easing wraps only the curve; the delay before it runs at plain speed.
    return engine::Sequence::create(engine::DelayTime::create(delay),
                                    engine::EaseSineOut::create(engine::BezierTo::create(kPathSeconds, curve)));
}

bool fileExists(const std::string& file) {
    return !file.empty() && engine::FileUtils::getInstance()->isFileExist(file);
}

// A trail, or null when its file is missing.
engine::ParticleSystemQuad* trailOf(const ParticleAnimationParams& params) {
    return fileExists(params.particleFile) ? engine::ParticleSystemQuad::create(params.particleFile) : nullptr;
}

// The files and sounds of one kind of flight.
struct FlightKind {
    const char* particleFile;
    const char* sheetFile;
    const char* firstFrame;
    const char* framePattern;
    const char* sheetTexture;
    const char* arrivalSound;
    const char* startSound;
};
// The strings are matched to FlightKind's fields by position, so a field added or moved there has
// to be added or moved in both kinds.
const FlightKind kCoins{"coin_particle_star.plist", "coin_kelvo.plist", "coin_kelvo_00001.png", "coin_kelvo_000%02d.png",
                        "coin_kelvo.png", "coins_increase.mp3", "coins_fly.mp3"};
// The stars arrive without a sound.
const FlightKind kStars{"exp_jbtwlz.plist", "exp_stars.plist", "exp_star_00001.png", "exp_star_000%02d.png",
                        "exp_stars.png", "", "exp_fly.mp3"};

// Flies `kind` from `from` to `to` inside `parent`; the start sound is the caller's.
void flyWithoutStartSound(const FlightKind& kind, const engine::Vec2& from, const engine::Vec2& to,
                          engine::Node* parent) {
    // The settings are autoreleased and startParticleAnimation takes its own reference, so nothing
    // has to be released here.
    ParticleAnimationParams* flight = ParticleAnimationParams::create();
    flight->from = from;
    flight->to = to;
    flight->particleFile = kind.particleFile;
    flight->sheetFile = kind.sheetFile;
    flight->firstFrame = kind.firstFrame;
    flight->framePattern = kind.framePattern;
    flight->sheetTexture = kind.sheetTexture;
    flight->arrivalSound = kind.arrivalSound;
    flight->parent = parent;
    SymbolLineLayer::startParticleAnimation(flight);
}

// Flies `kind` from `from` to `to` inside `parent`, with its start sound.
void fly(const FlightKind& kind, const engine::Vec2& from, const engine::Vec2& to, engine::Node* parent) {
    flyWithoutStartSound(kind, from, to, parent);
    engine::SimpleAudioEngine::getInstance()->playEffect(kind.startSound, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

// Silent at the start only: the coins' arrival sound still plays at the end of the flight.
void SymbolLineLayer::flyCoins(engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to) {
    flyWithoutStartSound(kCoins, from, to, parent);
}

// A flight handed in is flown as it stands, with its own parent and without a start sound. An
// empty payload and an object of another type both fail the cast and fly the standard coins
// between the points kept in PlayScreenState.
void SymbolLineLayer::startCoinsAnimation(const engine::NotificationPayload& payload) {
    if (auto* given = dynamic_cast<ParticleAnimationParams*>(payload.asObject())) {
        startParticleAnimation(given);
        return;
    }
    fly(kCoins, PlayScreenState::coinFlyFrom, PlayScreenState::coinFlyTo, this);
}

void SymbolLineLayer::startExpAnimation(const engine::NotificationPayload& payload) {
    // Of a flight handed in, only its two points are taken.
    const auto* given = dynamic_cast<const ParticleAnimationParams*>(payload.asObject());
    // Files, sounds and parent still come from kStars and this layer, so the two points are read
    // in this layer's coordinates.
    fly(kStars, given ? given->from : PlayScreenState::expFlyFrom, given ? given->to : PlayScreenState::expFlyTo,
        this);
}

// Builds up to two trails and four spinning sprites, each with its own delayed path, then lets one
// timed sequence on the parent end the flight for all of them. A missing file or frame only leaves
// out the elements that need it. The closing sequence runs even if none could be built, so the
// arrival sound still comes. Without settings or a parent nothing starts.
void SymbolLineLayer::startParticleAnimation(ParticleAnimationParams* params) {
    if (!params || !params->parent) {
        return;
    }
    engine::Node* parent = params->parent;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The sheet has to be loaded before the frames are looked up by name below; when its file is
    // missing, only frames already in the cache can be found.
    if (fileExists(params->sheetFile)) {
        frames->addSpriteFramesWithFile(params->sheetFile);
    }
    // The flight's own nodes: what its end removes, whatever else the parent holds.
    engine::Vector<engine::Node*> nodes;
    for (const Departure& departure : kTrails) {
        if (engine::ParticleSystemQuad* trail = trailOf(*params)) {
            fillInParticle(trail, params->from, params->to, controlPoint(departure), departure.delay);
            parent->addChild(trail, kFlightZ);
            nodes.pushBack(trail);
        }
    }
    for (const Departure& departure : kStreams) {
        // The first frame is looked up before the sprite is made from its name, so an absent frame
        // skips the stream.
        engine::Sprite* sprite = frames->findSpriteFrame(params->firstFrame)
                                     ? engine::Sprite::createWithSpriteFrameName(params->firstFrame)
                                     : nullptr;
        // A batch node draws its children from one texture, so sheetTexture must be the picture
        // that holds the sheet's frames.
        engine::SpriteBatchNode* batch = sprite ? engine::SpriteBatchNode::create(params->sheetTexture) : nullptr;
        if (!batch) {
            continue;
        }
        batch->addChild(sprite);
        fillInSprite(sprite, batch, *params, controlPoint(departure), departure.delay);
        parent->addChild(batch, kFlightZ);
        nodes.pushBack(batch);
    }
    // The settings are autoreleased and the callback needs them 1.4 s later; the captured pointer
    // keeps them until then.
    std::shared_ptr<ParticleAnimationParams> owned = retained(params);
    // The sequence belongs to the parent: if the parent's actions are stopped before the end,
    // neither the removal nor the arrival sound happens.
    parent->runAction(engine::Sequence::create(
        engine::DelayTime::create(kFlightSeconds), engine::CallFunc::create([owned, nodes]() mutable {
            // The list holds its own reference to each node, so a node already taken from the
            // parent is still valid here. The cleanup also stops the actions that repeat forever.
            for (engine::Node* node : nodes) {
                node->removeFromParentAndCleanup(true);
            }
            nodes.clear();
            if (!owned->arrivalSound.empty()) {
                engine::SimpleAudioEngine::getInstance()->playEffect(owned->arrivalSound, false, 1.0f, 0.0f, 1.0f);
            }
            // References are dropped as soon as the flight is over, not when the sequence is
            // destroyed; the lambda is mutable for this.
            owned.reset();
        })));
}

void SymbolLineLayer::fillInParticle(engine::ParticleSystemQuad* trail, const engine::Vec2& from,
                                     const engine::Vec2& to, const engine::Vec2& control, float delay) {
    // It emits all the way, so its particles draw the trail.
    trail->setPosition(from);
    // BezierTo starts from where the node stands when the curve begins, so the trail waits at
    // `from` during its delay.
    trail->runAction(delayedPath(delay, control, to));
}

void SymbolLineLayer::fillInSprite(engine::Sprite* sprite, engine::SpriteBatchNode* batch,
                                   const ParticleAnimationParams& params, const engine::Vec2& control, float delay) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::Vector<engine::SpriteFrame*> shown;
    // Frames that are not in the cache are left out and the rest close up: with 8 of the 10 found,
    // one round lasts 0.8 s, not 1.0 s.
    for (int number = 1; number <= kFrames; ++number) {
        if (engine::SpriteFrame* frame = cache->findSpriteFrame(frameName(params.framePattern, number))) {
            shown.pushBack(frame);
        }
    }
    // Without any frame there is nothing to animate, and the sprite flies and spins showing its
    // first frame.
    if (!shown.empty()) {
        sprite->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::create(shown, kFrameSeconds))));
    }
    // The sprite turns in its place inside the batch while the batch carries it along the curve,
    // so the two motions do not disturb each other.
    sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, kSpinDegrees)));
    batch->setPosition(params.from);
    batch->runAction(delayedPath(delay, control, params.to));
}

} // namespace slots_kelvo
