/*
 * Builds a machine from its configuration text and puts it in place of the current one. The text
 * is first read into a separate model, and only a model that passes is copied into the
 * controller's fields. The bet index, reel strip choice and scripted spins are then derived from
 * those fields, so the installation has to come first. The theme becomes the current one only at
 * the end, after every step has run.
 */
#include "state/SlotsController.h"

#include "core/Symbol.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "state/CommonConfig.h"
#include "state/MachineConfigReader.h"
#include "state/Me.h"
#include "state/SlotTheme.h"

namespace slots_kelvo {

namespace {

const char* const kLogTag = "SlotsController";
const char* const kBetIndexKey = "bet_index";
constexpr int kDefaultBetIndex = 2;

} // namespace

bool SlotsController::parseThemeConfig(SlotTheme* theme, const std::string& text) {
    if (!theme || !commonConfig) {
        engine::log(kLogTag, "a machine needs its record and the common configuration to load");
        return false;
    }
    // The new model is built aside, so a refused document leaves the current machine playable.
    const MachineConfigReading reading = readMachineConfig(text);
    if (!reading.ok()) {
        engine::log(kLogTag, "machine \"%s\" refused: %s", theme->tag.c_str(), reading.error.c_str());
        return false;
    }
    installMachine(reading.config);
    commonConfig->lineCount = maxLine;
    chooseMachineBetIndex();

    scriptedStops.clear();
    scriptedStrips.clear();
    if (theme->tag == "oz") {
        parseOzGameConfig();
        // Only a player who has no experience yet gets the scripted first spins; without a player
        // record they are not loaded.
        if (playerRecord && playerRecord->xp == 0) {
            loadOzFirstSpins();
        }
    }
    // This needs the brackets just installed, and checkScriptedSpins below needs its result to
    // find the strip length.
    updateReelStripIndex();
    shuffleReelStrip();
    checkScriptedSpins();
    usingScriptedStops = false;
    spinCount = 0;
    wildMagicSlot = -1;
    commonConfig->currentTheme = theme;
    return true;
}

void SlotsController::installMachine(const MachineConfig& config) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    // This reference belongs to `symbols` and is given up by the safeRelease of the next
    // installation.
    dictionary->retain();
    for (size_t i = 0; i < config.symbols.size(); ++i) {
        const MachineConfig::SymbolEntry& entry = config.symbols[i];
        Symbol* symbol = Symbol::create(entry.name, entry.table);
        symbol->level = entry.level;
        symbol->index = static_cast<int>(i);
        dictionary->setObject(symbol, entry.name);
    }
    engine::safeRelease(symbols);
    symbols = dictionary;
    reelStripSets = config.reelStripSets;
    reelStripLevels = config.reelStripLevels;
    reelStripLines = config.reelStripLines;
    paylines = config.paylines;
    lineColors = config.lineColors;
    maxLine = config.maxLine;
    fixLine = config.fixLine;
    fixBet = config.fixBet;
    expBet = config.expBet;
}

void SlotsController::chooseMachineBetIndex() {
    if (fixBet) {
        fixMaxBet();
    } else {
        commonConfig->betIndex = engine::UserDefault::getInstance()->getIntegerForKey(kBetIndexKey, kDefaultBetIndex);
    }
    // With no bets, the size minus one below would wrap round and the list would be read out of
    // range.
    if (bets.empty()) {
        return;
    }
    // Taken unsigned, so a negative index also becomes the last one.
    if (static_cast<size_t>(static_cast<unsigned int>(commonConfig->betIndex)) > bets.size() - 1) {
        commonConfig->betIndex = static_cast<int>(bets.size()) - 1;
    }
    if (bets[static_cast<size_t>(commonConfig->betIndex)] > getLevelBetLimit()) {
        tryMaxBet();
    }
}

} // namespace slots_kelvo
