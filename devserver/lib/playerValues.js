'use strict';
// How the player record changes and how the game is shown it. The game
// reports what a spin or a prize changed and the server applies what its
// checks accepted: no coin balance or spell count goes below 0.
const {levelRow} = require('./levels');
const {Refused, codes} = require('./replies');

const DAY_MS = 24 * 3600 * 1000;
// The lobby's collect bonus comes back after this long.
const COLLECT_PERIOD_MS = 3 * 3600 * 1000;

// What an uploaded spin or prize reply carries.
const SPIN_KEYS = ['coins', 'xp', 'currentLevelXp', 'xpLevel', 'wildSpell', 'boost5', 'bomb',
  'collectAccelerated'];

const SPELLS = ['wildSpell', 'boost5', 'bomb'];

// The record field each object type of a gift, offer or reward fills; free
// spins (10000) are played by the game and not kept.
const OBJECT_FIELDS = {0: 'coins', 10001: 'coins', 10002: 'bomb', 10003: 'boost5', 10004: 'boost5',
  10009: 'wildSpell'};

// The stored record as the game reads it, with its countdowns at now.
function view(player, now = Date.now()) {
  return {
    ...player,
    collectCoinLeftTime: Math.max(0, player.lastCollectCoinTime + COLLECT_PERIOD_MS - now),
    presentGiftLeftTime: Math.max(0, player.lastPresentGiftTime + DAY_MS - now),
  };
}

function spinValues(player) {
  return Object.fromEntries(SPIN_KEYS.map((key) => [key, player[key]]));
}

// Applies {coins, xp, level, wildSpell, boost5, bomb} changes (each may be
// missing). Refused, leaving the record unchanged, when the coins or a spell
// would go below 0: nothing is clamped.
function applyChanges(player, changes) {
  const coins = player.coins + (changes.coins || 0);
  if (coins < 0) {
    throw new Refused(codes.NOT_ENOUGH_COINS, `${player.coins} coins cannot pay ${-changes.coins}`);
  }
  for (const key of SPELLS) {
    if (player[key] + (changes[key] || 0) < 0) {
      throw new Refused(codes.NOT_ENOUGH_SPELLS, `the player owns ${player[key]} ${key}, not ${-changes[key]}`);
    }
  }
  player.coins = coins;
  for (const key of SPELLS) {
    player[key] += changes[key] || 0;
  }
  if (changes.xp || changes.level) {
    player.xp += changes.xp || 0;
    player.xpLevel += changes.level || 0;
    player.currentLevelXp = player.xp - levelRow(player.xpLevel).userXp;
  }
}

// Credits count objects of objType; unknown types and free spins change nothing.
function credit(player, objType, count) {
  const field = OBJECT_FIELDS[objType];
  if (field && Number.isInteger(count) && count > 0) {
    applyChanges(player, {[field]: count});
  }
}

module.exports = {view, spinValues, applyChanges, credit, SPELLS, DAY_MS, COLLECT_PERIOD_MS};
