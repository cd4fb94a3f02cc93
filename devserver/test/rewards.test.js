'use strict';
// The rewards the game asks the server to credit: the lobby's collect bonus
// and its wheel, the daily bonus, the daily system gift, rewarded videos'
// coins and spells. Each pays what its configuration gives, when it is due;
// a request for more, or for one not due, is refused and changes nothing.
const test = require('node:test');
const assert = require('node:assert/strict');
const {testServer} = require('./devserverRun');
const {newPlayer, expectCode} = require('./playerProbe');

const TIMEOUT = 60000;

let server;
test.before(() => { server = testServer(); });
test.after(() => server.stop());

const spells = (fields) => ({coinChange: 0, wildSpellChange: 0, boost5Change: 0, bombChange: 0, ...fields});
// Each step: the route, its body, the code, and what a 200 credits.
const collect = (coins, code, fields = {}) => ['userHandler.collect', spells({coinChange: coins, ...fields}),
  code, {coins}];
const makeDue = ['testHandler.makeCollectDue', {}, 200, {}];
const daily = (fields, code) => ['userHandler.collectDailyBonus', spells(fields), code,
  {coins: fields.coinChange || 0, bomb: fields.bombChange || 0}];
const systemGift = (coins, code) => ['userHandler.collectSystemGift', {coinChange: coins}, code, {coins}];
const freeCoins = (coins, code) => ['userHandler.earnFreeCoin', {coinChange: coins}, code, {coins}];
const freeSpell = (type, count, code, field) => ['userHandler.earnFreeSpell', {type, count}, code,
  {[field]: count}];

// A new player is at level 14: collect coins 3800 (the wheel pays up to
// 3800 x 20 and 30 % more), a system gift of 240, a reward multiple of 2
// (rewarded videos give 1000 coins); its collect is 9 minutes away, its
// system gift due, day 3 of the daily bonus (4000 coins, 2 bombs) waiting,
// and its collect count is 2.
const CASES = [
  ['a collect before it is due', [collect(3800, 506)]],
  ['a due collect of the level\'s coins, then none until the period has passed',
    [makeDue, collect(3800, 200), collect(1, 506)]],
  ['a collect of more than the level\'s coins', [makeDue, collect(3801, 509)]],
  ['a collect below 0', [makeDue, collect(-1, 509)]],
  ['a collect of spells', [makeDue, collect(0, 509, {bombChange: 1})]],
  ['the collect wheel pays up to its best segment with the friends bonus at its turn',
    [makeDue, collect(3800, 200), makeDue, collect(3800, 200), makeDue, collect(98801, 509),
      collect(98800, 200)]],
  ['the daily bonus of the day waiting, once', [daily({coinChange: 4000, bombChange: 2}, 200),
    daily({coinChange: 1}, 506)]],
  ['more coins than the day gives', [daily({coinChange: 4001}, 509)]],
  ['more bombs than the day gives', [daily({coinChange: 4000, bombChange: 3}, 509)]],
  ['a spell the day does not give', [daily({wildSpellChange: 1}, 509)]],
  ['a daily bonus below 0', [daily({coinChange: -1}, 509)]],
  ['the system gift of the level\'s coins, once a day', [systemGift(240, 200), systemGift(1, 506)]],
  ['more than the level\'s system gift', [systemGift(241, 509)]],
  ['a system gift below 0', [systemGift(-1, 509)]],
  ['a rewarded video\'s coins at the level\'s multiple, each time', [freeCoins(1000, 200),
    freeCoins(1000, 200)]],
  ['more coins than a video gives', [freeCoins(1001, 509)]],
  ['free coins below 0', [freeCoins(-1, 509)]],
  ['a rewarded video\'s spell', [freeSpell(10002, 1, 200, 'bomb'), freeSpell(10009, 1, 200, 'wildSpell')]],
  ['two spells for a video', [freeSpell(10004, 2, 509, 'boost5')]],
  ['a spell below 0 for a video', [freeSpell(10004, -1, 509, 'boost5')]],
  ['a free spell of coins', [freeSpell(10001, 1, 500, 'coins')]],
];

test('each reward pays what its configuration gives when due, and refuses more with nothing stored',
  {timeout: TIMEOUT}, async (t) => {
  for (const [what, steps] of CASES) {
    const {client} = await newPlayer(t, server);
    for (const [route, body, code, credited] of steps) {
      const {reply, before} = await expectCode(client, route, body, code, what);
      if (code === 200 && route !== makeDue[0]) {
        for (const key of ['coins', 'wildSpell', 'boost5', 'bomb']) {
          assert.equal(reply[key], before[key] + (credited[key] || 0), `${what}: ${key}`);
        }
      }
    }
  }
});
