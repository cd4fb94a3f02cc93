'use strict';
// The stakes a player may play: a bet of the common configuration's list
// that the player's level allows, on a line count the machine has.
const {fixture} = require('./fixtures');
const {levelRow} = require('./levels');
const {Refused, codes} = require('./replies');

const BETS = fixture('common_configure').commonConfigure.bets;
// Gift free spins are played at the bet the gift carries, whatever the
// level: at most the fourth of the list (the daily bonus's).
const GIFT_BET = BETS[3];

// The line count of a paid spin of `currentBet` for `totalBet` on `rules`
// by a player of `level`; Refused when that is no stake the player may play.
function linesOfStake(rules, level, currentBet, totalBet) {
  const refuse = (why) => new Refused(codes.OUTSIDE_RULES,
    `a stake of ${totalBet} at a bet of ${currentBet} on "${rules.tag}": ${why}`);
  if (!BETS.includes(currentBet)) {
    throw refuse(`the bets are ${BETS.join(', ')}`);
  }
  const limit = levelRow(level).maxBet;
  if (currentBet > limit) {
    throw refuse(`level ${level} bets at most ${limit}`);
  }
  const lines = totalBet / currentBet;
  if (!Number.isInteger(lines) || lines < 1 || lines > rules.maxLine) {
    throw refuse(`the machine plays 1 to ${rules.maxLine} lines`);
  }
  if (rules.fixLine && lines !== rules.maxLine) {
    throw refuse(`the machine plays all its ${rules.maxLine} lines`);
  }
  return lines;
}

// The largest bet a report without a stake (a free spin, a re-spin, a bonus
// prize) can have been played at: that of the player's last paid spin, or a
// gift's.
function unstakedBet(lastPaidBet) {
  return Math.max(lastPaidBet || 0, GIFT_BET);
}

module.exports = {linesOfStake, unstakedBet};
