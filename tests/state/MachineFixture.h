#pragma once

#include "ControllerFixture.h"

#include "state/CommonConfig.h"
#include "state/SlotTheme.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The configuration document tests/fixtures/machines/<tag>.json.
inline std::string machineText(const std::string& tag) {
    std::ifstream file(std::string(KELVO_FIXTURES_DIR) + "/machines/" + tag + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A controller with five bets, a level table whose every level allows
// `maxBet`, and a player at `level` with experience, ready to load machines.
class MachineFixture : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        withBetsAndLevel(2000, 12);
    }

    void TearDown() override {
        ControllerFixture::TearDown();
        for (slots_kelvo::SlotTheme* theme : machines) {
            theme->release();
        }
    }

    void withBetsAndLevel(int maxBet, int level, long long coins = 1000000, long long xp = 5000) {
        using slots_kelvo::ValueMap;
        using slots_kelvo::ValueVector;
        controller->parseCommonConfig(ValueMap{{"bets", ValueVector{100, 200, 500, 1000, 2000}}});
        ValueVector rows;
        for (int row = 1; row <= 50; ++row) {
            rows.push_back(ValueMap{{"userLevel", row}, {"maxBet", maxBet}});
        }
        controller->parseLevelInfo(rows, true);
        withPlayer(ValueMap{{"xpLevel", level}, {"coins", coins}, {"xp", xp}});
    }

    // The machine record of `tag`; the fixture keeps it for the whole test.
    slots_kelvo::SlotTheme* machine(const std::string& tag) {
        machines.push_back(slots_kelvo::SlotTheme::create(tag));
        return machines.back();
    }

    bool load(const std::string& tag, const std::string& text) { return controller->parseThemeConfig(machine(tag), text); }
    bool load(const std::string& tag) { return load(tag, machineText(tag)); }

    slots_kelvo::CommonConfig* config() { return controller->getConfig(); }

    std::vector<slots_kelvo::SlotTheme*> machines;
};
