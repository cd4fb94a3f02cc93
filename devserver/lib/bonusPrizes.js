'use strict';
// The largest prize a bonus game or wheel can give, by the theme key its
// report carries: coins in units of the current bet before the spin's
// multiplier, and spells. Each game computes its prize on the device from
// fixed tables; these are the best outcomes those tables allow.
const COIN_SCORES = {
  fruit: 7000, // seven picks, every one the best fruit of the third table (1000)
  vampire: 3900, // the nine best pairs of the third table
  forest: 5000, // the best kind of the third table
  candy: 10000, // five rounds of the best candy (100) at the tier multiplier 20
  grich: 6000, // six golds of 100 (four digs and the bread's three, one the bread) at 10
  ocean: 3900, // the three best bubbles of the third table (700, 650, 600), doubled
  australia: 3900, // the same sea game as "ocean"
  pirates: 2340, // every treasure (195 together) at the tier multiplier 12
  farm: 5000, // the best animal (500) at the tier multiplier 10
  jurassic: 3600, // twelve eggs of the best value (300)
  vegas: 1024000, // the start value 1000 of the third tier after five right suits (x4 each)
};
// The witch-card rows at their best, in units of the spin's bonus value: a
// line card over four coins of 25, over three of 50, over two of 80, then
// two coins of 150.
const WITCH_CARD_UNITS = 100 + 150 + 160 + 150;
// The spell wheel pays 2 of a kind at most, times the tier factor 4; the
// eggs hold twelve bombs at most.
const SPELL_PRIZES = {
  sop: {wildSpell: 8, boost5: 8, bomb: 8},
  jurassic: {wildSpell: 0, boost5: 0, bomb: 12},
};
const NO_SPELLS = {wildSpell: 0, boost5: 0, bomb: 0};

// The largest "Bonus" pay of a design: a bonus line's value.
function largestBonusValue(design) {
  const bonus = (design.symbols || []).find((symbol) => symbol.name === 'Bonus');
  return bonus ? Math.max(0, ...bonus.table) : 0;
}

// The largest coin score of a bonus reported under `theme`, whose machine
// design (when the theme is a machine) is `design`. The "luxury" machine
// pays its bonus line's value with the spin, "oz" multiplies the witch
// cards by it.
function largestScore(theme, design) {
  if (theme === 'luxury') {
    return largestBonusValue(design);
  }
  if (theme === 'oz') {
    return WITCH_CARD_UNITS * largestBonusValue(design);
  }
  return COIN_SCORES[theme] || 0;
}

// The largest coin score of a prize reported on its own under `theme`:
// "luxury" pays its bonus with the spin and reports none of its own.
function largestPrizeScore(theme, design) {
  return theme === 'luxury' ? 0 : largestScore(theme, design);
}

// The largest spells of a prize reported under `theme`, before the spin's multiplier.
function largestSpells(theme) {
  return SPELL_PRIZES[theme] || NO_SPELLS;
}

module.exports = {largestScore, largestPrizeScore, largestSpells};
