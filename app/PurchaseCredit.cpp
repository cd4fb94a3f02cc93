/*
 * Works out what a server reply added to the player's balances by reading them before and after
 * the controller parses it. creditOf does this for both apply functions, which differ only in the
 * parser they pass. The credits of several replies can be summed with add, and post then announces
 * the amounts above zero.
 */
#include "app/PurchaseCredit.h"

#include "engine/events/NotificationCenter.h"
#include "state/Me.h"
#include "state/SaturatingInt.h"
#include "state/SlotsController.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace slots_kelvo {

namespace {

// A balance that fell (a spin settled meanwhile, a server correction) raised nothing.
long long raise(long long before, long long after) {
    long long difference = 0;
    // From 500 to 300 the difference is -200, which counts as 0. From -1 to LLONG_MAX the
    // subtraction overflows upward and is capped at LLONG_MAX.
    if (__builtin_sub_overflow(after, before, &difference)) {
        return after > before ? LLONG_MAX : 0;
    }
    return std::max(0LL, difference);
}

long long sum(long long a, long long b) {
    long long total = 0;
    // Amounts made by raise are at least 0, so a sum of them can overflow only upward.
    return __builtin_add_overflow(a, b, &total) ? LLONG_MAX : total;
}

void postIfRaised(const char* name, long long amount) {
    if (amount > 0) {
        engine::NotificationCenter::getInstance()->postNotification(name, amount);
    }
}

// What `apply` raised of the controller's player record; nothing when there
// was no record before (no balance was shown to raise).
PurchaseCredit creditOf(const std::function<void(SlotsController*)>& apply) {
    SlotsController* controller = SlotsController::getInstance();
    const Me* before = controller->getMe();
    if (!before) {
        apply(controller);
        return {};
    }
    // The balances are copied before the parse, because reading them through `before` afterwards
    // could show the new values.
    const long long coins = before->coins;
    const int bomb = before->bomb;
    const int wildSpell = before->wildSpell;
    const int boost5 = before->boost5;
    apply(controller);
    // Asked for again, so that the result does not depend on the parse keeping the same record
    // object.
    const Me* after = controller->getMe();
    PurchaseCredit credit;
    credit.coins = raise(coins, after->coins);
    credit.bomb = saturateToInt(raise(bomb, after->bomb));
    credit.wildSpell = saturateToInt(raise(wildSpell, after->wildSpell));
    credit.boost5 = saturateToInt(raise(boost5, after->boost5));
    return credit;
}

} // namespace

PurchaseCredit PurchaseCredit::applyPlayer(const ValueMap& user) {
    return creditOf([&user](SlotsController* controller) { controller->parseMe(user); });
}

PurchaseCredit PurchaseCredit::applySpinReply(const ValueMap& reply) {
    return creditOf([&reply](SlotsController* controller) { controller->parseUploadSpinResultCallbackData(reply); });
}

void PurchaseCredit::add(const PurchaseCredit& other) {
    coins = sum(coins, other.coins);
    // Widened before adding: 2000000000 + 2000000000 overflows an int but is 4000000000 in 64
    // bits, which saturateToInt then receives.
    bomb = saturateToInt(static_cast<long long>(bomb) + other.bomb);
    wildSpell = saturateToInt(static_cast<long long>(wildSpell) + other.wildSpell);
    boost5 = saturateToInt(static_cast<long long>(boost5) + other.boost5);
}

void PurchaseCredit::post() const {
    postIfRaised("MSG_COIN_PURCHASED_OK", coins);
    postIfRaised("MSG_UPDATE_BOMB_COUNT", bomb);
    postIfRaised("MSG_UPDATE_WILD_COUNT", wildSpell);
    postIfRaised("MSG_UPDATE_BOOST5_COUNT", boost5);
}

} // namespace slots_kelvo
