/*
 * Turns the values of a configuration reply into ad network lists, level multiples and a collect
 * period, and answers network lookups. The setters replace earlier results, they do not merge.
 * Lookups go through the controller's configuration, so calling one on another instance reads and
 * changes the shared records, not that instance's own.
 */
#include "state/CommonConfig.h"

#include "app/platform/JavaBridge.h"
#include "core/Utils.h"
#include "state/AdsPFConfig.h"
#include "state/Gift.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

#include <climits>
#include <cstdlib>

namespace slots_kelvo {

const std::array<const char*, 9> CommonConfig::kAdsPositionNames = {
    "coinshop", "freecoin_lobby", "freecoin_play", "freespell", "levelup",
    "collect",  "giftdlg",        "start",         "backlobby",
};

namespace {

std::vector<std::string> splitAtComma(const std::string& text) {
    std::vector<std::string> names;
    Utils::split(names, text, ',');
    return names;
}

// A text counts as a number when it starts with one, as the reading of
// numeric texts elsewhere does.
bool isNumber(const Value& value) {
    // "2h" counts as a number because strtod stops after the 2; "abc" and the empty text do not,
    // as no character is consumed and `end` stays at the start.
    switch (value.getType()) {
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
    case Value::Type::LONGLONG:
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
        return true;
    case Value::Type::STRING: {
        const std::string& text = value.asString();
        char* end = nullptr;
        std::strtod(text.c_str(), &end);
        return end != text.c_str();
    }
    default:
        return false;
    }
}

} // namespace

CommonConfig::CommonConfig() : adsPositions(engine::Dictionary::create()) {
    // This is the reference that the destructor, or the next `setAdsPositions`, gives up.
    adsPositions->retain();
    systemGift = new Gift();
    systemGift->objType = 0;
    systemGift->objCount = 100;
    systemGift->senderFacebookName = "Rova";
    systemGift->id = -1;
    SlotsController::getInstance()->setGiftDesc(systemGift);
}

CommonConfig::~CommonConfig() {
    engine::safeRelease(systemGift);
    engine::safeRelease(adsPositions);
}

void CommonConfig::setAdsPositions(const ValueMap& reply) {
    engine::Dictionary* positions = engine::Dictionary::create();
    for (const char* name : kAdsPositionNames) {
        auto* record = new AdsPFConfig(name, splitAtComma(valueForKey(reply, name).asString()));
        positions->setObject(record, name);
        record->release();
    }
    // The new dictionary is filled and retained before the old one is released, so the member is
    // not left pointing at a released object.
    positions->retain();
    engine::safeRelease(adsPositions);
    adsPositions = positions;
}

void CommonConfig::setLevelMultiples(const std::string& text) {
    multipleLevels.clear();
    multiples.clear();
    // "10:2,x,20:3" gives levels 10 and 20 with multiples 2 and 3. A side that does not start with
    // a number becomes 0 through atoi, but its pair is still kept.
    for (const std::string& pair : splitAtComma(text)) {
        const size_t colon = pair.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        multipleLevels.push_back(std::atoi(pair.substr(0, colon).c_str()));
        multiples.push_back(std::atoi(pair.c_str() + colon + 1));
    }
}

void CommonConfig::setCollectDuration(const Value& hours) {
    const double h = hours.asDouble();
    // Also false for NaN.
    if (!isNumber(hours) || !(h >= 0.0)) {
        collectDurationMs = kDefaultCollectDurationMs;
        return;
    }
    const double ms = h * 60.0 * 60.0 * 1000.0;
    // 1.5 hours give 5400000 ms. The limit, reached at about 596.5 hours, is tested before the
    // cast because converting a double beyond the range of int is undefined.
    collectDurationMs = ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

// The result refers to the record's own list: a later override changes it under the caller, and a
// new set of positions may end the record's life. Copy it to keep it.
std::vector<std::string>& CommonConfig::getAdsPositionConfig(const std::string& position) {
    CommonConfig* owner = SlotsController::getInstance()->getConfig();
    if (owner == nullptr) {
        owner = this;
    }
    // The unchecked cast relies on this dictionary holding nothing but AdsPFConfig records.
    auto* record = static_cast<AdsPFConfig*>(owner->adsPositions->objectForKey(position));
    if (record == nullptr) {
        record = new AdsPFConfig(position, {});
        owner->adsPositions->setObject(record, position);
        record->release();
    }
    record->applyOverride(get_ads_position_config(position));
    return record->networks;
}

} // namespace slots_kelvo
