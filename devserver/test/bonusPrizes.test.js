'use strict';
// The best prize each machine's bonus game can honestly give, worked out
// here from the games' own tables at the top tier, boosted (x5), after a
// paid spin at the 10000 a new player may bet: accepted to the coin, one
// coin (or one spell) more refused.
const test = require('node:test');
const {testServer} = require('./devserverRun');
const {newPlayer, expectCode} = require('./playerProbe');

const TIMEOUT = 60000;
const BET = 10000;
const BOOST = 5;

let server;
test.before(() => { server = testServer(); });
test.after(() => server.stop());

// [machine, its line count, the theme its prize is reported under, the
// best score in units of the bet (before the boost), its best spells].
const MACHINES = [
  // Seven picks, every basket the best fruit of the third table.
  ['fruit', 25, 'fruit', 7 * 1000, {}],
  // The nine best of the ten kinds' pair values, third table.
  ['vampire', 20, 'vampire', 1000 + 800 + 600 + 500 + 300 + 250 + 200 + 150 + 100, {}],
  // A triple of the best kind, third table.
  ['forest', 25, 'forest', 5000, {}],
  // Five rounds of the best candy (100) at the tier multiplier 20.
  ['candy', 25, 'candy', 5 * 100 * 20, {}],
  // Four digs, one of them the bread's three more: six golds of 100 x 10.
  ['grich', 25, 'grich', 6 * 100 * 10, {}],
  // The three best bubbles of the third table and the doubling one.
  ['ocean', 25, 'ocean', (700 + 650 + 600) * 2, {}],
  // The same sea game, reported under its own game's key.
  ['australia', 20, 'ocean', (700 + 650 + 600) * 2, {}],
  // Every treasure before the second pirate, at the tier multiplier 12.
  ['pirates', 25, 'pirates', (50 + 40 + 30 + 25 + 20 + 15 + 10 + 5) * 12, {}],
  // A triple of the best animal (500) at the tier multiplier 10.
  ['farm', 25, 'farm', 500 * 10, {}],
  // Twelve eggs of 300, no dinosaur; or twelve bombs.
  ['jurassic', 25, 'jurassic', 12 * 300, {bombChange: 12}],
  // The third tier's start (100 x 10) after five right suits.
  ['vegas', 20, 'vegas', 100 * 10 * 4 ** 5, {}],
  // Four rows' best picks (a line card over 4 x 25, over 3 x 50, over
  // 2 x 80, then 150) times the best bonus line value, 3.
  ['oz', 20, 'oz', (4 * 25 + 3 * 50 + 2 * 80 + 150) * 3, {}],
  // The bonus is paid with the spin: no prize of its own.
  ['luxury', 25, 'luxury', 0, {}],
  // The spell wheel: 2 of one kind at the tier factor 4, no coins.
  ['sop', 25, 'sop', 0, {wildSpellChange: 2 * 4}],
];

const report = (fields) => ({coinChange: 0, xpChange: 0, levelChange: 0, wildSpellChange: 0,
  boost5Change: 0, bombChange: 0, currentBet: 0, totalBet: 0, winCoin: 0, ...fields});
const paidSpin = (theme, lines) => report({theme, currentBet: BET, totalBet: BET * lines,
  coinChange: -BET * lines, xpChange: BET * lines});
const prize = (theme, coins, spells) => report({theme, winCoin: coins, coinChange: coins, ...spells});
// The spells `spells` boosted, plus `extra` of each.
const boosted = (spells, extra = 0) => Object.fromEntries(Object.entries(spells)
  .map(([key, count]) => [key, count * BOOST + extra]));

test('each machine\'s best bonus prize is accepted and one coin or spell more refused',
  {timeout: TIMEOUT}, async (t) => {
  for (const [machine, lines, theme, score, spells] of MACHINES) {
    const {client} = await newPlayer(t, server);
    const best = BOOST * BET * score;
    const update = (body, code, what) => expectCode(client, 'userHandler.update', body, code,
      `${machine}: ${what}`);
    await update(paidSpin(machine, lines), 200, 'the spin');
    await update(prize(theme, best + 1, {}), 509, 'one coin more');
    if (Object.keys(spells).length > 0) {
      await update(prize(theme, best, boosted(spells, 1)), 509, 'one spell more');
    }
    await update(prize(theme, best, boosted(spells)), 200, 'the best prize');
  }
});
