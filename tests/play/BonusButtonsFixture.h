#pragma once

#include "PlaySceneServerFixture.h"

#include "engine/armature/Armature.h"
#include "state/Me.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// The play scene with its bonus buttons: their armature exports (one bone
// showing a picture of kButtonFace), the countdown's bitmap font, the
// pictures of the free-coin result dialog, and a common configuration of
// 500 free coins, 300 collect coins and a 3-hour collect period at the
// level multiple 3 (the player is at level 12). Records the credit, flight
// and failure notifications the rewards post.
class BonusButtonsFixture : public PlaySceneServerFixture {
protected:
    static constexpr const char* kEarnFreeCoin = "casino.userHandler.earnFreeCoin";
    static constexpr const char* kEarnFreeSpell = "casino.userHandler.earnFreeSpell";
    inline static const engine::Size kButtonFace{200, 160};

    void SetUp() override {
        PlaySceneServerFixture::SetUp();
        for (const char* name : {"collect", "freecoins", "freespell"}) {
            writeButton(name);
        }
        const std::string media = std::string(KELVO_FIXTURES_DIR) + "/media/";
        std::filesystem::copy_file(media + "digits.fnt", folder.path() + "ft_white.fnt");
        std::filesystem::copy_file(media + "digits_0.png", folder.path() + "digits_0.png");
        for (const char* picture : {"ic_freecoins_reward_rejected.png", "ic_freecoins_not_available.png",
                                    "ic_freecoins_load_fail.png"}) {
            addFrame(picture, {500, 200});
        }
        controller->parseCommonConfig(slots_kelvo::ValueMap{{"levelMultipleThreshold", "10:3"},
                                                            {"freeCoins", 500},
                                                            {"collectCoins", 300},
                                                            {"collectCoinsDurationPlay", 3}});
        for (const char* name : {"MSG_COIN_PURCHASED_OK", "MSG_UPDATE_BOMB_COUNT", "MSG_UPDATE_WILD_COUNT",
                                 "MSG_UPDATE_BOOST5_COUNT", "MSG_DO_COINS_ANIMATION",
                                 "MSG_SHOW_FREE_COIN_FAILED_DLG"}) {
            record(name);
        }
    }

    // An armature export `name` whose bone shows "<name>_face.png", with
    // the movements "<name>_hl" and "<name>_dis".
    void writeButton(const std::string& name, engine::Size face = kButtonFace) {
        addFrame(name + "_face.png", face);
        std::ofstream(folder.path() + name + ".ExportJson")
            << R"({"frameRate": 24, "armatures": [{"name": ")" << name << R"(", "bones": [{"name": "face", "displays": [")"
            << name << R"(_face.png"]}]}], "animations": [{"armature": ")" << name << R"(", "movements": [)"
            << movement(name + "_hl") << ", " << movement(name + "_dis") << "]}]}";
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        armatures->removeArmatureFileInfo(folder.path() + name + ".ExportJson");
        ASSERT_TRUE(armatures->addArmatureFileInfo(folder.path() + name + ".ExportJson"));
    }

    // A reply of code 200 carrying the player's coins.
    static std::string coinsReply(long long coins) {
        return R"({"code":200,"coins":)" + std::to_string(coins) + "}";
    }
    long long coins() const { return controller->getMe()->coins; }
    static std::string movementOf(const engine::Armature* button) {
        return button ? button->getAnimation()->getCurrentMovementID() : "no button";
    }

private:
    static std::string movement(const std::string& name) {
        return R"({"name": ")" + name +
               R"(", "duration": 24, "loop": true, "bones": [{"bone": "face", "frames": [{"index": 0}]}]})";
    }
};
