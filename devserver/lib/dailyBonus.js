'use strict';
// The seven-day daily bonus: one day of the ladder waits in the record's
// "dailyBonusCount" (0 to 6, -1 when none) from the first login of a new
// calendar day (UTC); a missed day starts the ladder again.
const {DAY_MS} = require('./playerValues');

// What each day of the ladder credits, as the game's dialog asks for it; its
// free spins stay on the device.
const REWARDS = [
  {coins: 1000, wildSpell: 0, boost5: 0, bomb: 0},
  {coins: 2000, wildSpell: 1, boost5: 0, bomb: 0},
  {coins: 3000, wildSpell: 0, boost5: 0, bomb: 0},
  {coins: 4000, wildSpell: 0, boost5: 0, bomb: 2},
  {coins: 5000, wildSpell: 0, boost5: 2, bomb: 0},
  {coins: 6000, wildSpell: 0, boost5: 0, bomb: 0},
  {coins: 20000, wildSpell: 0, boost5: 2, bomb: 0},
];
const LADDER_DAYS = REWARDS.length;
const dayOf = (time) => Math.floor(time / DAY_MS);

// At a login: offers the next day when the last bonus was taken on an earlier day.
function offer(player, state, now) {
  if (player.dailyBonusCount >= 0 || state.dailyBonusTime === undefined) {
    return;
  }
  const days = dayOf(now) - dayOf(state.dailyBonusTime);
  if (days === 1) {
    player.dailyBonusCount = (state.dailyBonusDay + 1) % LADDER_DAYS;
  } else if (days > 1) {
    player.dailyBonusCount = 0;
  }
}

// Marks the waiting day taken; false when none waits.
function take(player, state, now) {
  if (player.dailyBonusCount < 0) {
    return false;
  }
  state.dailyBonusDay = player.dailyBonusCount;
  state.dailyBonusTime = now;
  player.dailyBonusCount = -1;
  return true;
}

// The reward of the day waiting for `player` (the ladder's day 0 to 6).
function rewardOf(player) {
  return REWARDS[player.dailyBonusCount];
}

module.exports = {offer, take, rewardOf};
