/*
 * Test base that prepares a controller for spins by writing its fields directly instead of loading
 * a machine document. SetUp applies an empty configuration first, because the steps after it write
 * to the config object that this creates. Tests then add symbols, paylines and a tag as they need
 * them.
 */
#pragma once

#include "ControllerFixture.h"

#include "core/ScoredLine.h"
#include "core/SpinResult.h"
#include "core/Symbol.h"
#include "engine/base/Dictionary.h"
#include "state/CommonConfig.h"
#include "state/SlotTheme.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using Window = std::vector<std::vector<std::string>>;
using Reels = std::vector<std::vector<std::string>>;

// A controller with a machine filled in directly: symbols with pay tables,
// paylines, a bet and a line count, and the machine's tag.
class SpinFixture : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        withConfig();
        controller->bets = {10};
        controller->getConfig()->betIndex = 0;
        controller->symbols = engine::Dictionary::create();
        controller->symbols->retain();
    }

    void TearDown() override {
        // The config's pointer is cleared before the theme's reference is given up, so the
        // controller's teardown cannot reach a freed record through it.
        if (controller->getConfig()) {
            controller->getConfig()->currentTheme = nullptr;
        }
        engine::safeRelease(theme);
        ControllerFixture::TearDown();
    }

    void withSymbol(const std::string& name, std::vector<int> table) {
        controller->symbols->setObject(slots_kelvo::Symbol::create(name, table), name);
    }

    void withSymbols(std::initializer_list<std::pair<const char*, std::vector<int>>> list) {
        for (const auto& entry : list) {
            withSymbol(entry.first, entry.second);
        }
    }

    void withTag(const std::string& tag) {
        engine::safeRelease(theme);
        theme = slots_kelvo::SlotTheme::create(tag);
        controller->getConfig()->currentTheme = theme;
    }

    // Puts each given line in play: three lines set both the maximum and the current count to 3,
    // which with the bet of 10 makes a stake of 30.
    void withLines(std::vector<std::vector<int>> lines) {
        controller->paylines = lines;
        controller->lineColors.assign(lines.size(), "FF8000");
        controller->maxLine = static_cast<int>(lines.size());
        controller->getConfig()->lineCount = static_cast<int>(lines.size());
    }

    // A new result holding one reference, released by the fixture's pool.
    slots_kelvo::SpinResult* newResult(const Window& window = {}) {
        auto* result = new slots_kelvo::SpinResult();
        result->autorelease();
        result->matrix = window;
        return result;
    }

    // Holds the reference obtained in withTag, given up when the tag changes or the test ends;
    // null until a tag is set.
    slots_kelvo::SlotTheme* theme = nullptr;
};
