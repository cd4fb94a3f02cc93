'use strict';
// What a machine's design lets one report win: its line count, the largest
// pay of one line, its bonus (with a spin and on its own) and its
// experience. The designs are read once
// per process, like the packages (restart the server after changing one).
const fs = require('fs');
const {catalogueEntries, designPath} = require('./machineCatalogue');
const bonusPrizes = require('./bonusPrizes');

// The boost spell multiplies a spin and its prizes by 5, the largest multiplier.
const LARGEST_MULTIPLIER = 5;
const REELS = 5;
// Each "Wild2" of a paying run adds 2 to its line's multiplier, each "Wild3" 3.
const WILD_MULTIPLIERS = {Wild3: 3, Wild2: 2};
// A symbol of these pays nothing on a line.
const NOT_PAYING = ['Scatter', 'Bonus'];
// On these machines a line that is not five of a kind pays from the right too.
const BOTH_WAYS = ['vampire'];

// The largest pay of one line in line-bet units: the best table entry, with
// a run of the design's strongest wild on all five reels multiplying it.
function largestLinePay(tag, design) {
  const symbols = design.symbols || [];
  const pay = Math.max(0, ...symbols.filter((symbol) => !NOT_PAYING.includes(symbol.name))
    .flatMap((symbol) => symbol.table));
  const wild = Math.max(0, ...symbols.map((symbol) => WILD_MULTIPLIERS[symbol.name] || 0));
  return pay * (wild > 0 ? wild * REELS : 1) * (BOTH_WAYS.includes(tag) ? 2 : 1);
}

function readMachine(tag, extraXp) {
  let design;
  try {
    design = JSON.parse(fs.readFileSync(designPath(tag), 'utf8'));
  } catch (error) {
    return null;
  }
  return {
    tag,
    maxLine: design.maxline,
    fixLine: Boolean(design.fixline),
    expBet: design.expbet,
    extraXp: extraXp || 0,
    linePay: largestLinePay(tag, design),
    bonusScore: bonusPrizes.largestScore(tag, design),
    prizeScore: bonusPrizes.largestPrizeScore(tag, design),
  };
}

let machines = null;

// The rules of the machine `tag`, or null when the catalogue has no such machine.
function machine(tag) {
  if (!machines) {
    machines = new Map(catalogueEntries().filter((entry) => !entry.comingSoon)
      .map((entry) => [entry.tag, readMachine(entry.tag, entry.extra_xp)])
      .filter(([, rules]) => rules));
  }
  return machines.get(tag) || null;
}

// The largest win of a report on `rules` at `bet` on `lines` lines: every
// line at the largest pay, and the machine's largest bonus, boosted.
function largestWin(rules, bet, lines) {
  return LARGEST_MULTIPLIER * bet * (lines * rules.linePay + rules.bonusScore);
}

// The largest coins of a bonus game or wheel reported under `rules`'s tag at `bet`.
function largestPrize(rules, bet) {
  return LARGEST_MULTIPLIER * bet * rules.prizeScore;
}

// The largest experience of a spin at `bet` on `lines` lines: the total bet
// and every reel's "Exp" (the machine's factor times the bet), raised by the
// machine's extra percentage, and the client's rounding.
function largestExperience(rules, bet, lines) {
  const base = bet * lines + REELS * rules.expBet * bet;
  return Math.floor((base * (100 + rules.extraXp)) / 100) + 2;
}

module.exports = {machine, largestWin, largestPrize, largestExperience, LARGEST_MULTIPLIER};
