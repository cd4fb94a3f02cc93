'use strict';
// The reports of spins, bonus prizes, wheels and the double-win game: what
// the stake, the machine's pay table, the level table and the state of play
// allow is taken and stored as reported; the rest is refused with its code
// and changes nothing.
const test = require('node:test');
const assert = require('node:assert/strict');
const {testServer} = require('./devserverRun');
const {newPlayer, expectCode, logLine} = require('./playerProbe');
const {purchaseData, applyBody} = require('./storeSigner');

const TIMEOUT = 60000;

let server;
test.before(() => { server = testServer(); });
test.after(() => server.stop());

const report = (fields) => ({coinChange: 0, xpChange: 0, levelChange: 0, wildSpellChange: 0,
  boost5Change: 0, bombChange: 0, theme: 'fruit', currentBet: 0, totalBet: 0, winCoin: 0, ...fields});
// A paid spin of `bet` on `lines` lines that wins `win`, as the game reports it.
const paid = (bet, lines, win = 0, fields = {}) => report({currentBet: bet, totalBet: bet * lines,
  winCoin: win, coinChange: win - bet * lines, xpChange: bet * lines, ...fields});
// A free spin: no stake, the experience of its bet.
const free = (win, fields = {}) => report({winCoin: win, coinChange: win, xpChange: 2500, ...fields});
const prize = (win, fields = {}) => report({winCoin: win, coinChange: win, ...fields});
const gamble = (change, fields = {}) => report({theme: 'common_casino', coinChange: change,
  winCoin: change, ...fields});

const update = (body, code) => ['userHandler.update', body, code];
const buy = (sku) => ['purchaseHandler.applyPurchase', applyBody(purchaseData(sku)), 200];

// Fruit: 25 lines, its best line pays 685, its basket game 7000 bets. A new
// player is at level 14 (bets up to 10000, 237210 experience, level 15 at
// 287000 and 17 at 416000) with 1,250,000 coins, 3 wild spells, 2 boosts, 5 bombs.
const FRUIT_LARGEST = (bet) => 5 * bet * (25 * 685 + 7000);
const GIFT_BET = 1000;

const CASES = [
  ['a paid spin wins up to every line at the best pay and the best bonus, boosted',
    [update(paid(100, 25, FRUIT_LARGEST(100)), 200)]],
  ['a paid spin one coin above that', [update(paid(100, 25, FRUIT_LARGEST(100) + 1), 509)]],
  ['a win below 0', [update(paid(100, 25, -1), 509)]],
  ['a bet the list does not hold', [update(paid(150, 10), 509)]],
  ['a bet above the 10000 of level 14', [update(paid(20000, 10), 509)]],
  ['more lines than the machine has', [update(paid(100, 26), 509)]],
  ['a total bet that is no whole number of lines', [update(paid(100, 25, 0, {totalBet: 2550}), 509)]],
  ['a bet without a total bet', [update(report({currentBet: 100, xpChange: 100}), 509)]],
  ['oz plays its fixed 20 lines', [update(paid(100, 20, 0, {theme: 'oz'}), 200)]],
  ['oz on 10 lines', [update(paid(100, 10, 0, {theme: 'oz'}), 509)]],
  ['a machine the catalogue does not have', [update(paid(100, 20, 0, {theme: 'atlantis'}), 505)]],
  ['a coin change above the win less the stake',
    [update(paid(100, 25, 1000, {coinChange: 1000 - 2500 + 1}), 509)]],
  ['a stake the coins cannot pay', [update(paid(10000, 25, 0, {coinChange: -1250001}), 504)]],
  ['the experience of the stake and of an "Exp" on every reel', [update(paid(100, 25, 0, {xpChange: 3002}), 200)]],
  ['one experience more', [update(paid(100, 25, 0, {xpChange: 3003}), 509)]],
  ['experience below 0', [update(paid(100, 25, 0, {xpChange: -1}), 509)]],
  ['a level the experience does not reach', [update(paid(100, 25, 0, {levelChange: 1}), 509)]],
  ['a level down', [update(paid(100, 25, 0, {levelChange: -1}), 509)]],
  ['a level reached with its row\'s reward',
    [update(paid(10000, 25, 0, {levelChange: 1, coinChange: -250000 + 30000, boost5Change: 1}), 200)]],
  ['more coins than the level\'s reward',
    [update(paid(10000, 25, 0, {levelChange: 1, coinChange: -250000 + 30001}), 509)]],
  ['a reward spell the level does not give',
    [update(paid(10000, 25, 0, {levelChange: 1, bombChange: 1}), 509)]],
  ['three levels at once, with the best of their rewards',
    [update(paid(10000, 25, 0, {levelChange: 3, coinChange: -250000 + 34000, wildSpellChange: 1,
      boost5Change: 1, bombChange: 2}), 200)]],
  ['four levels where the experience reaches three', [update(paid(10000, 25, 0, {levelChange: 4}), 509)]],
  ['spells the player owns, spent', [update(paid(100, 25, 0, {wildSpellChange: -1, boost5Change: -1,
    bombChange: -1}), 200)]],
  ['a wild spell the player does not own', [update(paid(100, 25, 0, {wildSpellChange: -4}), 508)]],
  ['a free spin after a paid spin of 10000, up to what that stake allows',
    [update(paid(10000, 25), 200), update(free(FRUIT_LARGEST(10000)), 200)]],
  ['a free spin above it', [update(paid(10000, 25), 200), update(free(FRUIT_LARGEST(10000) + 1), 509)]],
  ['a free spin with no paid spin before it, up to a gift\'s bet',
    [update(free(FRUIT_LARGEST(GIFT_BET)), 200)]],
  ['a free spin above a gift\'s bet with no paid spin before it',
    [update(free(FRUIT_LARGEST(GIFT_BET) + 1), 509)]],
  ['a bonus game after a spin, up to its best at the stake, once',
    [update(paid(10000, 25), 200), update(prize(5 * 10000 * 7000), 200), update(prize(1), 506)]],
  ['a bonus game of australia, which plays the sea game of ocean',
    [update(paid(100, 20, 0, {theme: 'australia'}), 200),
      update(prize(5 * GIFT_BET * 3900, {theme: 'australia'}), 200)]],
  ['a bonus prize above its game\'s best', [update(paid(10000, 25), 200),
    update(prize(5 * 10000 * 7000 + 1), 509)]],
  ['a bonus prize with no spin before it', [update(prize(100), 506)]],
  ['a bonus prize of spells from a game that pays coins',
    [update(paid(100, 25), 200), update(prize(0, {bombChange: 1}), 509)]],
  ['the spell wheel\'s best, then a spin only when bought',
    [update(paid(100, 25, 0, {theme: 'sop'}), 200), update(prize(0, {theme: 'sop', wildSpellChange: 40}), 200),
      update(prize(0, {theme: 'sop', bombChange: 1}), 506), buy('kelvo.respin.sopwheel'),
      update(prize(0, {theme: 'sop', bombChange: 40}), 200)]],
  ['the spell wheel above its best', [update(paid(100, 25, 0, {theme: 'sop'}), 200),
    update(prize(0, {theme: 'sop', boost5Change: 41}), 509)]],
  ['coins from the spell wheel', [update(paid(100, 25, 0, {theme: 'sop'}), 200),
    update(prize(1, {theme: 'sop'}), 509)]],
  ['the eggs\' bombs and coins', [update(paid(100, 25, 0, {theme: 'jurassic'}), 200),
    update(prize(5 * GIFT_BET * 3600, {theme: 'jurassic', bombChange: 60}), 200)]],
  ['more bombs than twelve eggs', [update(paid(100, 25, 0, {theme: 'jurassic'}), 200),
    update(prize(0, {theme: 'jurassic', bombChange: 61}), 509)]],
  ['the double-win game wins up to five right suits of the session\'s win, once',
    [update(paid(100, 25, 1000), 200), update(gamble(1000 * 1023), 200), update(gamble(1), 506)]],
  ['the double-win game loses the session\'s win at most',
    [update(paid(100, 25, 1000), 200), update(gamble(-1001), 509), update(gamble(-1000), 200)]],
  ['the session\'s win counts its free spins and bonus prizes',
    [update(paid(100, 25, 1000), 200), update(free(500), 200), update(prize(300), 200),
      update(gamble(1800 * 1023 + 1), 509), update(gamble(1800 * 1023), 200)]],
  ['a paid spin starts a session of its own',
    [update(paid(100, 25, 1000), 200), update(paid(100, 25), 200), update(gamble(1), 506)]],
  ['the double-win game moves coins only',
    [update(paid(100, 25, 1000), 200), update(gamble(10, {xpChange: 10}), 509)]],
  ['the collect wheel spun again only when bought, up to its best',
    [update(prize(98800, {theme: 'megawheel'}), 506), buy('kelvo.respin.megawheel'),
      update(prize(98801, {theme: 'megawheel'}), 509), update(prize(98800, {theme: 'megawheel'}), 200),
      update(prize(98800, {theme: 'megawheel'}), 506)]],
];

// What an accepted report stores: every change as reported.
function assertApplied(what, before, body, reply) {
  const changed = {coins: body.coinChange, xp: body.xpChange, xpLevel: body.levelChange,
    wildSpell: body.wildSpellChange, boost5: body.boost5Change, bomb: body.bombChange};
  for (const [key, change] of Object.entries(changed)) {
    assert.equal(reply[key], before[key] + change, `${what}: ${key}`);
  }
}

test('each report is taken within the rules and stored as reported, or refused with nothing stored',
  {timeout: TIMEOUT}, async (t) => {
  for (const [what, steps] of CASES) {
    const {client} = await newPlayer(t, server);
    for (const [route, body, code] of steps) {
      const {reply, before} = await expectCode(client, route, body, code, what);
      if (code === 200 && route === 'userHandler.update') {
        assertApplied(what, before, body, reply);
      }
    }
  }
});

test('a refusal is logged with its route, the device and its code, in one short line',
  {timeout: TIMEOUT}, async (t) => {
  const {client, deviceId} = await newPlayer(t, server);
  const theme = `atlantis-${'x'.repeat(100000)}`;
  assert.equal((await client.request('casino.userHandler.update', paid(100, 20, 0, {theme}))).code, 505);
  const line = await logLine(server.dir, [/refused casino\.userHandler\.update/, new RegExp(deviceId),
    / 505 there is no machine "atlantis-x+\.\.\. \(\d+ more characters\)/]);
  assert.ok(line.length < 1000, `a line of ${line.length} characters`);
});
