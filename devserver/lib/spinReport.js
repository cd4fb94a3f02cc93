'use strict';
// The checks of a report of "casino.userHandler.update": a spin, a bonus
// game's or wheel's prize, the double-win game. The game computes every
// outcome on the device; the server accepts what the rules allow the
// stake, the level table and the state of play, and refuses the rest.
const {integers, amounts, text, Refused, codes} = require('./replies');
const machineRules = require('./machineRules');
const stakeRules = require('./stakeRules');
const {checkLevel} = require('./levelRules');
const bonusPrizes = require('./bonusPrizes');
const rewardRules = require('./rewardRules');
const session = require('./playSession');
const {SPELLS} = require('./playerValues');

const GAMBLE = 'common_casino';

// The report in `message`; BadRequest when a key is missing or of another kind
// (its coins may pass 32 bits: a bonus prize is reported whole).
function read(message) {
  const c = {...integers(message, ['xpChange', 'levelChange', 'wildSpellChange', 'boost5Change',
    'bombChange', 'currentBet', 'totalBet']), ...amounts(message, ['coinChange', 'winCoin'])};
  return {...c, theme: text(message, 'theme'),
    spells: {wildSpell: c.wildSpellChange, boost5: c.boost5Change, bomb: c.bombChange}};
}

function outside(message) {
  return new Refused(codes.OUTSIDE_RULES, message);
}

function atMost(what, value, limit) {
  if (value > limit) {
    throw outside(`${what} ${value} is more than the ${limit} the rules allow`);
  }
}

// Only the coin change (and its win) may be set: the other fields are 0.
function onlyCoins(report, what) {
  const others = ['xpChange', 'levelChange', 'wildSpellChange', 'boost5Change', 'bombChange',
    'currentBet', 'totalBet'].filter((key) => report[key] !== 0);
  if (others.length > 0 || report.coinChange !== report.winCoin) {
    throw outside(`${what} changes the coins only, by its win`);
  }
}

// A report without a stake that earns no experience and spends no spell is
// a bonus game's or wheel's prize; any other is a spin.
const isPrize = (report) => report.xpChange === 0 && report.levelChange === 0
  && SPELLS.every((spell) => report.spells[spell] >= 0);

function checkSpin(player, play, rules, report) {
  const paid = report.currentBet !== 0 || report.totalBet !== 0;
  const bet = paid ? report.currentBet : stakeRules.unstakedBet(play.lastPaidBet);
  const lines = paid ? stakeRules.linesOfStake(rules, player.xpLevel, report.currentBet, report.totalBet)
    : rules.maxLine;
  atMost('a win of', report.winCoin, machineRules.largestWin(rules, bet, lines));
  if (report.xpChange < 0) {
    throw outside(`an experience change of ${report.xpChange} is below 0`);
  }
  atMost('an experience of', report.xpChange, machineRules.largestExperience(rules, bet, lines));
  const reward = checkLevel(player, report.xpChange, report.levelChange);
  atMost('a coin change of', report.coinChange, report.winCoin - report.totalBet + reward.coins);
  for (const spell of SPELLS) {
    atMost(`a ${spell} change of`, report.spells[spell], reward[spell]);
  }
  return session.afterSpin(play, {paidBet: paid ? bet : 0, win: report.winCoin});
}

function checkPrize(play, rules, report) {
  const bet = stakeRules.unstakedBet(play.lastPaidBet);
  atMost('a prize of', report.winCoin, machineRules.largestPrize(rules, bet));
  atMost('a coin change of', report.coinChange, report.winCoin);
  const spells = bonusPrizes.largestSpells(report.theme);
  for (const spell of SPELLS) {
    atMost(`a ${spell} prize of`, report.spells[spell], spells[spell] * machineRules.LARGEST_MULTIPLIER);
  }
  return session.afterPrize(play, report.theme, report.winCoin);
}

function checkCollectWheel(player, play, report) {
  onlyCoins(report, 'a collect wheel spin');
  atMost('a collect wheel spin of', report.winCoin, rewardRules.collectWheelTop(player.xpLevel));
  return session.afterPrize(play, session.COLLECT_WHEEL, report.winCoin);
}

// The changes `report` makes to `player` and the state of play after it;
// Refused when the rules do not allow it.
function check(player, play, report) {
  if (report.winCoin < 0 && report.theme !== GAMBLE) {
    throw outside(`a win of ${report.winCoin} is below 0`);
  }
  let after;
  if (report.theme === GAMBLE) {
    onlyCoins(report, 'the double-win game');
    after = session.afterGamble(play, report.coinChange);
  } else if (report.theme === session.COLLECT_WHEEL) {
    after = checkCollectWheel(player, play, report);
  } else {
    const rules = machineRules.machine(report.theme);
    if (!rules) {
      throw new Refused(codes.NOT_FOUND, `there is no machine "${report.theme}"`);
    }
    const paid = report.currentBet !== 0 || report.totalBet !== 0;
    after = !paid && isPrize(report) ? checkPrize(play, rules, report)
      : checkSpin(player, play, rules, report);
  }
  return {play: after, changes: {coins: report.coinChange, xp: report.xpChange,
    level: report.levelChange, ...report.spells}};
}

module.exports = {read, check};
