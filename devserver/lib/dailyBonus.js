'use strict';
// The seven-day daily bonus: one day of the ladder waits in the record's
// "dailyBonusCount" (0 to 6, -1 when none) from the first login of a new
// calendar day (UTC); a missed day starts the ladder again.
const {DAY_MS} = require('./playerValues');

const LADDER_DAYS = 7;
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

module.exports = {offer, take};
