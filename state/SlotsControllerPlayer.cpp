/*
 * Copies the server's key-value replies into the player record and answers simple questions about
 * it. The read helpers write a field only when its key is present, so a partial reply leaves the
 * other values as they were. parseMe creates the record on first use and has to run before spin
 * results are accepted; a spin result then refreshes the balance, level and spells, and also the
 * live room of the current theme if there is one. The getters read the same record and give zero
 * until it exists.
 */
#include "state/SlotsController.h"

#include "core/Utils.h"
#include "engine/events/NotificationCenter.h"
#include "state/CommonConfig.h"
#include "state/LiveRoomInfo.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

// Conversions of a present key into the field it feeds.
void readLongLong(const ValueMap& map, const char* key, long long& field) {
    if (const Value* value = findValue(map, key)) {
        field = value->asLongLong();
    }
}

void readLow32(const ValueMap& map, const char* key, int& field) {
    if (const Value* value = findValue(map, key)) {
        // Only the low 32 bits are kept: 4294967301 becomes 5, and 4294967295 becomes -1.
        field = static_cast<int>(static_cast<unsigned int>(value->asLongLong()));
    }
}

void readInt(const ValueMap& map, const char* key, int& field) {
    if (const Value* value = findValue(map, key)) {
        field = value->asInt();
    }
}

void readFlag(const ValueMap& map, const char* key, bool& field) {
    if (const Value* value = findValue(map, key)) {
        // Any number other than zero, negative ones included, sets the flag.
        field = value->asLongLong() != 0;
    }
}

void readText(const ValueMap& map, const char* key, std::string& field) {
    if (const Value* value = findValue(map, key)) {
        field = value->asString();
    }
}

// The spell counts of a reply that carries any: the player record takes
// them, and "MSG_OWNED_SPELLS_CHANGED" tells the screens that show them.
void readSpells(const ValueMap& map, Me& me) {
    // One of the three keys is enough, and the notification goes out even if the counts stay the
    // same. It is posted after the reads, so that a listener which asks for the counts at once
    // gets the new ones.
    const bool carried = map.count("wildSpell") || map.count("boost5") || map.count("bomb");
    readLow32(map, "wildSpell", me.wildSpell);
    readLow32(map, "boost5", me.boost5);
    readLow32(map, "bomb", me.bomb);
    if (carried) {
        engine::NotificationCenter::getInstance()->postNotification("MSG_OWNED_SPELLS_CHANGED");
    }
}

} // namespace

void SlotsController::parseMe(const ValueMap& player) {
    // Later calls update the same object rather than replace it, so pointers to the record held
    // elsewhere stay good. The retain keeps it alive beyond this call.
    if (!playerRecord) {
        playerRecord = Me::create();
        playerRecord->retain();
    }
    Me& me = *playerRecord;
    readLongLong(player, "coins", me.coins);
    readLongLong(player, "xp", me.xp);
    readLongLong(player, "currentLevelXp", me.currentLevelXp);
    readLow32(player, "xpLevel", me.xpLevel);
    readLongLong(player, "createTime", me.createTime);
    readLongLong(player, "lastLoginTime", me.lastLoginTime);
    readLongLong(player, "lastPurchaseTime", me.lastPurchaseTime);
    readLongLong(player, "lastCollectCoinTime", me.lastCollectCoinTime);
    readLongLong(player, "collectCoinLeftTime", me.collectCoinLeftTime);
    readLow32(player, "collectCoinCount", me.collectCoinCount);
    readFlag(player, "collectAccelerated", me.collectAccelerated);
    readLongLong(player, "lastPresentGiftTime", me.lastPresentGiftTime);
    readLongLong(player, "presentGiftLeftTime", me.presentGiftLeftTime);
    readText(player, "deviceId", me.deviceId);
    readText(player, "facebookId", me.facebookId);
    readText(player, "facebookEmail", me.facebookEmail);
    readText(player, "commonXmlUrl", me.commonXmlUrl);
    // Read with asInt, unlike the other counts here, which go through the 64-bit value and keep
    // its low half.
    readInt(player, "dailyBonusCount", me.dailyBonusCount);
    readSpells(player, me);
    // The level may have changed.
    updateReelStripIndex();
}

void SlotsController::parseUploadSpinResultCallbackData(const ValueMap& reply) {
    // Spins and prizes are reported only after login; a stray reply changes nothing.
    if (!playerRecord) {
        return;
    }
    Me& me = *playerRecord;
    // Spin replies refresh just this group of fields; times, identifiers and the daily bonus count
    // are left to parseMe.
    readLongLong(reply, "coins", me.coins);
    readLongLong(reply, "xp", me.xp);
    readLongLong(reply, "currentLevelXp", me.currentLevelXp);
    readLow32(reply, "xpLevel", me.xpLevel);
    readFlag(reply, "collectAccelerated", me.collectAccelerated);
    readSpells(reply, me);

    // Each link may be missing: no common configuration, no machine opened yet, or a theme without
    // a live room. The player's values above are already stored by then, so only the room part is
    // skipped.
    SlotTheme* theme = commonConfig ? commonConfig->currentTheme : nullptr;
    LiveRoomInfo* room = theme ? theme->getLiveRoom() : nullptr;
    if (!room) {
        return;
    }
    // A value of another kind is ignored rather than read as an empty room.
    auto roomEntry = reply.find("room");
    if (roomEntry != reply.end() && roomEntry->second.getType() == Value::Type::MAP) {
        LiveRoomInfo::parseRoomInfo(roomEntry->second.asValueMap(), room, false);
    }
    // Handled apart from the room entry, so a reply may carry either one, both or neither.
    auto users = reply.find("users");
    if (users != reply.end() && users->second.getType() == Value::Type::VECTOR) {
        LiveRoomInfo::parseRoomPlayerInfo(users->second.asValueVector(), room);
    }
}

long long SlotsController::getCoin() {
    // Zero stands both for an empty balance and for no player record yet.
    return playerRecord ? playerRecord->coins : 0;
}

std::string SlotsController::getCoinString() {
    return Utils::toStringWithComma(getCoin());
}

int SlotsController::getBombCount() {
    return playerRecord ? playerRecord->bomb : 0;
}

int SlotsController::getWildCount() {
    return playerRecord ? playerRecord->wildSpell : 0;
}

int SlotsController::getBoost5Count() {
    return playerRecord ? playerRecord->boost5 : 0;
}

} // namespace slots_kelvo
