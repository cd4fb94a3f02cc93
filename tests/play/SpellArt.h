/*
 * Registers made-up art for the spell tests, so that nodes find sprite frames of known size and
 * armatures that have a movement to play. Two tables give the picture sizes and the armature
 * names; addSpellArt sets the screen, makes a frame for each picture and writes a small animation
 * file for each armature. SpellFixture calls it in SetUp, before a play scene is made.
 */
#pragma once

#include "ControlBarFixture.h"

#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

#include <algorithm>
#include <fstream>
#include <string>

// The pictures of the spell panel, the boost and the guides, as sprite
// frames of known sizes.
const engine::Size kSpellButtonSize(150, 120);
// The table below reads these sizes while it is initialised, and constants of one translation unit
// are initialised in order of definition, so they must stay above it.
const engine::Size kBadgeSize(48, 48);
const engine::Size kCaptionSize(500, 150);
const BarPicture kSpellPictures[] = {
    {"bt_open_spells_nor.png", {60, 200}},
    {"bt_open_spells_hl.png", {60, 200}},
    {"bg_spells.png", {260, 560}},
    {"bt_buy_spells_nor.png", {160, 60}},
    {"bt_buy_spells_hl.png", {160, 60}},
    {"bt_bomb_nor.png", kSpellButtonSize},
    {"bt_bomb_dis.png", kSpellButtonSize},
    {"bt_wild_nor.png", kSpellButtonSize},
    {"bt_wild_dis.png", kSpellButtonSize},
    {"bt_boost5_nor.png", kSpellButtonSize},
    {"bt_boost5_dis.png", kSpellButtonSize},
    {"bg_spell_number.png", kBadgeSize},
    {"bt_info_nor.png", {150, 50}},
    {"bt_info_hl.png", {150, 50}},
    {"bt_close_spells_nor.png", {50, 50}},
    {"bt_close_spells_hl.png", {50, 50}},
    {"ic_boost5.png", {80, 80}},
    {"ic_guide_spin_glow.png", {400, 260}},
    {"ic_guide_spell_glow.png", {260, 180}},
    {"ic_guide_bomb_animation_glow.png", {300, 700}},
    {"ic_guide_hand.png", {120, 120}},
    {"ic_guide_hand_left.png", {120, 120}},
    {"ic_guide_spin.png", kCaptionSize},
    {"ic_guide_spin_boost.png", kCaptionSize},
    {"ic_guide_bomb.png", kCaptionSize},
    {"ic_guide_bomb_animation.png", kCaptionSize},
    {"ic_guide_boost.png", kCaptionSize},
    {"ic_guide_boost_dis.png", kCaptionSize},
};

// The armatures of the spells, each with the movement it plays.
struct SpellArmature {
    const char* name;
    const char* movement;
};
// The first entry's movement, bombwattint, is not spelled like its armature, bombwatting, so a
// check of the movement ID must use the second spelling.
const SpellArmature kSpellArmatures[] = {
    {"bombwatting", "bombwattint"}, {"bomb", "bomb"},           {"bombexplosion", "bombexplosion"},
    {"wildspell", "wildspell"},     {"boost5", "boost5"},       {"winspell5x", "winspell5x"},
};

// A screen of 1920 x 1080 with the bar's and the spells' pictures as
// sprite frames, and the spells' animation files written into `folder`
// (which is on the search path).
inline void addSpellArt(const std::string& folder) {
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1920, 1080);
    // The design size equals the frame size, so a position in a test is a plain screen point:
    // (960, 540) is the centre.
    director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::Texture2D* sheet = engine::Texture2D::create("spells.png", engine::Size(2048, 2048));
    // Each frame is cut from the sheet's origin, so the frames overlap and only their sizes
    // matter.
    auto addPicture = [sheet](const BarPicture& picture) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet, engine::Rect(engine::Vec2::ZERO, picture.size)), picture.name);
    };
    std::for_each(std::begin(kBarPictures), std::end(kBarPictures), addPicture);
    std::for_each(std::begin(kSpellPictures), std::end(kSpellPictures), addPicture);
    for (const SpellArmature& armature : kSpellArmatures) {
        // The name is appended directly, so `folder` must end in a separator. The temporary stream
        // closes at the end of the statement, which completes the file. The movement lasts 4
        // frames at 16 a second, a quarter of a second, and loops.
        std::ofstream(folder + armature.name + ".ExportJson")
            << R"({"frameRate": 16, "armatures": [{"name": ")" << armature.name
            << R"(", "bones": [{"name": "body"}]}], "animations": [{"armature": ")" << armature.name
            << R"(", "movements": [{"name": ")" << armature.movement << R"(", "duration": 4, "loop": true,
            "bones": [{"bone": "body", "frames": [{"index": 0, "x": 0}, {"index": 4, "x": 8}]}]}]}]})";
    }
}
