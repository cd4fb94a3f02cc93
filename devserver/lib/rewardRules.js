'use strict';
// What the rewards of the game pay, from the level table and the common
// configuration: the lobby's collect bonus and its wheel, the daily system
// gift, rewarded videos' free coins and spells. The game asks for these
// amounts; a request for more is refused.
const {fixture} = require('./fixtures');
const {levelRow} = require('./levels');
const {Refused, codes} = require('./replies');

const CONFIGURE = fixture('common_configure').commonConfigure;
// From this collect count on, the lobby offers the collect wheel instead.
const WHEEL_COLLECT_COUNT = 4;
// The collect wheel's best segment multiplies the collect coins by 20, and
// 11 friends or more add 30 % to it, both in single precision.
const WHEEL_TOP_MULTIPLIER = 20;
const WHEEL_TOP_FRIENDS_RATE = 0.3;
// A rewarded video gives one spell.
const FREE_SPELL_COUNT = 1;

const single = Math.fround;

// The reward multiple of `level`: the thresholds "level:multiple, ..." of the
// configuration, taken in order while the level reaches them.
function levelMultiple(level) {
  let multiple = 1;
  for (const pair of String(CONFIGURE.levelMultipleThreshold || '').split(',')) {
    const [threshold, value] = pair.split(':').map(Number);
    if (!(level >= threshold)) {
      break;
    }
    multiple = value;
  }
  return multiple;
}

// The most the collect wheel pays at `level`.
function collectWheelTop(level) {
  const segment = Math.trunc(single(single(levelRow(level).specialBonus) * single(WHEEL_TOP_MULTIPLIER)));
  return segment + Math.trunc(single(single(segment) * single(WHEEL_TOP_FRIENDS_RATE)));
}

// The most a collect of `player` may pay: the level's collect coins, or at
// the wheel's turn what the wheel pays.
function collectTop(player) {
  return player.collectCoinCount >= WHEEL_COLLECT_COUNT ? collectWheelTop(player.xpLevel)
    : levelRow(player.xpLevel).specialBonus;
}

// Refused unless 0 <= each requested amount <= its limit ({field: [amount, limit]}).
function checkAmounts(what, amounts) {
  for (const [field, [amount, limit]] of Object.entries(amounts)) {
    if (amount < 0 || amount > limit) {
      throw new Refused(codes.OUTSIDE_RULES,
        `${what} pays 0 to ${limit} ${field}, not ${amount}`);
    }
  }
}

const systemGiftTop = (level) => levelRow(level).systemGiftCoin;

// A rewarded video's coins: the configuration's free coins or its collect
// coins (the play screen's collect), times the level's multiple.
const freeCoinsTop = (level) => Math.max(CONFIGURE.freeCoins, CONFIGURE.collectCoins) * levelMultiple(level);

module.exports = {collectTop, collectWheelTop, systemGiftTop, freeCoinsTop, checkAmounts,
  levelMultiple, FREE_SPELL_COUNT, WHEEL_COLLECT_COUNT};
