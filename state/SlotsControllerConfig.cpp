/*
 * Applies a configuration reply to the controller. parseCommonConfig creates commonConfig on first
 * use and then handles the keys one by one; an absent key leaves the earlier value in place, so a
 * partial reply works as an update and not as a reset. Lists are the exception to fine-grained
 * updates: when their key is present, the themes, bets and share items are rebuilt whole. Old
 * themes are moved to a second list instead of being freed, because other code may still hold
 * pointers to them.
 */
#include "state/SlotsController.h"

#include "app/platform/FreeCoinClient.h"
#include "engine/base/Dictionary.h"
#include "state/CommonConfig.h"
#include "state/ShareItem.h"
#include "state/SlotTheme.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

// Needs controller.commonConfig to be set, since it is dereferenced for each entry.
void readThemeCatalogue(SlotsController& controller, const ValueVector& entries) {
    // Screens, tournament rooms and the current machine may still point to
    // records of the previous catalogue, so those live on until the end.
    for (SlotTheme* theme : controller.themes) {
        // The order matters: replacedThemes takes its reference before the creation reference is
        // released, and clear() below then drops the old list's own. The record stays alive
        // throughout.
        controller.replacedThemes.pushBack(theme);
        theme->release();
    }
    controller.themes.clear();
    for (const Value& element : entries) {
        const ValueMap& entry = element.asValueMap();
        SlotTheme* theme = SlotTheme::create(valueForKey(entry, "tag").asString());
        theme->index = valueForKey(entry, "index").asInt();
        theme->title = valueForKey(entry, "title").asString();
        theme->unlockLevel = valueForKey(entry, "unlocklevel").asInt();
        theme->configUrl = valueForKey(entry, "config").asString();
        theme->setPackageUrl(valueForKey(entry, "res_url").asString(),
                             valueForKey(entry, "res_hd_url").asString());
        theme->resVersion = valueForKey(entry, "res_version").asFloat();
        theme->openToAll = valueForKey(entry, "opentoall").asBool();
        theme->openToAllLeftTime = valueForKey(entry, "opentoall_left_time").asLongLong();
        theme->extraXp = valueForKey(entry, "extra_xp").asInt();
        // The creation reference stays with the record, besides the list's.
        controller.themes.pushBack(theme);
        CommonConfig& config = *controller.commonConfig;
        // A running maximum that also spans replies: with 30 held, entries of 10 and 45 raise it
        // to 45, and a later catalogue that ends at 20 leaves it at 45.
        if (config.maxUnlockLevel < theme->unlockLevel) {
            config.maxUnlockLevel = theme->unlockLevel;
        }
    }
}

void readShareItems(SlotsController& controller, const ValueMap& share) {
    // A reference to the pointer itself, so the dictionary created below is stored in the
    // controller and found again by the next reply.
    engine::Dictionary*& shareItems = controller.shareItems;
    if (shareItems == nullptr) {
        shareItems = engine::Dictionary::create();
        // Takes the controller's own reference, as the dictionary is emptied and refilled by later
        // replies.
        shareItems->retain();
    } else {
        shareItems->removeAllObjects();
    }
    const std::string caption = valueForKey(share, "caption").asString();
    for (const Value& element : valueForKey(share, "items").asValueVector()) {
        const ValueMap& entry = element.asValueMap();
        auto* item = new ShareItem();
        item->key = valueForKey(entry, "key").asString();
        item->type = valueForKey(entry, "type").asString();
        item->title = valueForKey(entry, "title").asString();
        item->desc = valueForKey(entry, "desc").asString();
        item->image = valueForKey(entry, "image").asString();
        item->actionType = valueForKey(entry, "actionType").asString();
        item->propertyName = valueForKey(entry, "propertyName").asString();
        // The reply has one caption for the whole share block, so each item gets a copy.
        item->caption = caption;
        shareItems->setObject(item, item->key);
        // Released only after the dictionary has taken its reference, which leaves the dictionary
        // as the item's owner.
        item->release();
    }
}

} // namespace

// The result is true even if no known key was present; a missing key does not count as a failure.
bool SlotsController::parseCommonConfig(const ValueMap& reply) {
    if (commonConfig == nullptr) {
        commonConfig = new CommonConfig();
    }
    CommonConfig& config = *commonConfig;
    dump_result(reply);
    if (const Value* value = findValue(reply, "themes")) {
        readThemeCatalogue(*this, value->asValueVector());
    }
    if (const Value* value = findValue(reply, "bets")) {
        // betIndex is not adjusted here. If the new list is shorter, the index may lie past its
        // end, and getCurrentBet then gives 0 until the bet is changed.
        bets.clear();
        for (const Value& bet : value->asValueVector()) {
            bets.push_back(bet.asInt());
        }
    }
    if (const Value* value = findValue(reply, "share")) {
        readShareItems(*this, value->asValueMap());
    }
    if (const Value* value = findValue(reply, "latestversion")) {
        config.latestVersion = value->asInt();
    }
    // Read before the comparison below, so a platform named in this reply is the one that gets
    // started. A name other than the two tested starts neither.
    if (const Value* value = findValue(reply, "free_coin_platform")) {
        config.freeCoinPlatform = value->asString();
    }
    if (const Value* value = findValue(reply, "free_coin_balance")) {
        config.freeCoinBalance = value->asInt();
    }
    // Every reply restarts the network, present key or not.
    if (config.freeCoinPlatform == "applovin") {
        FreeCoinClient::getInstance()->loadApplovinIncentivizedInterstitial();
    } else if (config.freeCoinPlatform == "vungle") {
        FreeCoinClient::getInstance()->initVungleAds();
    }
    if (const Value* value = findValue(reply, "all_theme_unlocked")) {
        config.allThemeUnlocked = value->asBool();
    }
    if (const Value* value = findValue(reply, "levelMultipleThreshold")) {
        config.setLevelMultiples(value->asString());
    }
    if (const Value* value = findValue(reply, "freeCoins")) {
        config.freeCoins = value->asInt();
    }
    if (const Value* value = findValue(reply, "collectCoins")) {
        config.collectCoins = value->asInt();
    }
    if (const Value* value = findValue(reply, "collectCoinsDurationPlay")) {
        config.setCollectDuration(*value);
    }
    // Gets the whole reply and runs on each call, so finding the relevant keys is left to
    // CommonConfig.
    config.setAdsPositions(reply);
    return true;
}

} // namespace slots_kelvo
