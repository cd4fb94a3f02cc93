'use strict';
// How the player record changes and how the game is shown it. The game
// reports what a spin or a prize changed and the server applies it, keeping
// the values sane: no negative coin balance, no counter below 0.
const {levelRow, MAX_LEVEL} = require('./levels');

const DAY_MS = 24 * 3600 * 1000;
// The lobby's collect bonus comes back after this long.
const COLLECT_PERIOD_MS = 3 * 3600 * 1000;

// What an uploaded spin or prize reply carries.
const SPIN_KEYS = ['coins', 'xp', 'currentLevelXp', 'xpLevel', 'wildSpell', 'boost5', 'bomb',
  'collectAccelerated'];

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
// missing). Returns false, leaving the record unchanged, when the coins would
// go below 0.
function applyChanges(player, changes) {
  const coins = player.coins + (changes.coins || 0);
  if (coins < 0) {
    return false;
  }
  player.coins = coins;
  for (const key of ['wildSpell', 'boost5', 'bomb']) {
    player[key] = Math.max(0, player[key] + (changes[key] || 0));
  }
  if (changes.xp || changes.level) {
    player.xp = Math.max(0, player.xp + (changes.xp || 0));
    player.xpLevel = Math.min(MAX_LEVEL, Math.max(1, player.xpLevel + (changes.level || 0)));
    player.currentLevelXp = Math.max(0, player.xp - levelRow(player.xpLevel).userXp);
  }
  return true;
}

// Credits count objects of objType; unknown types and free spins change nothing.
function credit(player, objType, count) {
  const field = OBJECT_FIELDS[objType];
  if (field && Number.isInteger(count) && count > 0) {
    applyChanges(player, {[field]: count});
  }
}

module.exports = {view, spinValues, applyChanges, credit, DAY_MS, COLLECT_PERIOD_MS};
