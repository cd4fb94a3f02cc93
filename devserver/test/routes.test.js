'use strict';
// Every request route of the game, answered as the game's readers expect,
// and the rules behind the answers.
const test = require('node:test');
const assert = require('node:assert/strict');
const {randomUUID} = require('crypto');
const PomeloClient = require('./pomeloClient');
const {testServer, login} = require('./devserverRun');
const {purchaseData, applyBody} = require('./storeSigner');
const {fixture} = require('../lib/fixtures');

const TIMEOUT = 30000;
const OPEN_ROOM = 'room-oz-0612';

let server;
test.before(() => { server = testServer(); });
test.after(() => server.stop());

// A logged-in fresh player; its client is closed after the test.
async function player(t, facebookId = '') {
  const {client, reply} = await login(server.ports, randomUUID(), facebookId);
  t.after(() => client.close());
  assert.equal(reply.code, 200);
  return {client, user: reply.user};
}

function kindOf(value) {
  if (Array.isArray(value)) {
    return 'list';
  }
  if (Number.isInteger(value)) {
    return 'integer';
  }
  return value === null ? 'null' : {object: 'map'}[typeof value] || typeof value;
}

const SPIN = {coins: 'integer', xp: 'integer', currentLevelXp: 'integer', xpLevel: 'integer',
  wildSpell: 'integer', boost5: 'integer', bomb: 'integer', collectAccelerated: 'boolean'};
const PLAYER = {...SPIN, deviceId: 'string', facebookId: 'string', collectCoinLeftTime: 'integer',
  collectCoinCount: 'integer', presentGiftLeftTime: 'integer', dailyBonusCount: 'integer'};

// In order: each route with its body (or a function of the replies so far,
// by route name) and the keys its readers take, with their kinds.
const ROUTES = [
  ['userHandler.getUserInformation', {}, {user: 'map'}],
  ['userHandler.getCommonConfigure', {}, {commonConfigure: 'map'}],
  ['userHandler.getLevelInformation', {requestLevels: [14, 15, 16, 17, 18, 19, 20, 21, 22]},
    {levels: 'list'}],
  ['userHandler.updateRegistrationInfo', {platform: 'android', registrationId: 'reg-1'}, {}],
  ['userHandler.bindFacebook', {facebookId: 'fb-route', facebookEmail: 'a@example.com',
    facebookName: 'Ada Route'}, {...PLAYER, reconnect: 'integer', bindFacebookBonusCoin: 'integer'}],
  ['userHandler.getLeaderBoard', {}, {topList: 'list', myRank: 'list'}],
  ['userHandler.collect', {coinChange: 1200, wildSpellChange: 0, boost5Change: 0, bombChange: 0},
    PLAYER],
  ['userHandler.collectDailyBonus', {coinChange: 3000, wildSpellChange: 1, boost5Change: 0,
    bombChange: 0}, SPIN],
  ['userHandler.collectSystemGift', {coinChange: 140}, PLAYER],
  ['userHandler.earnFreeCoin', {coinChange: 500}, SPIN],
  ['userHandler.earnFreeSpell', {type: 10002, count: 1}, SPIN],
  ['giftHandler.getGiftedFacebookIds', {}, {facebookIds: 'list'}],
  ['giftHandler.appendGiftedFacebookIds', {appendFacebookIds: ['f-1', 'f-2']},
    {appendFacebookIds: 'list'}],
  ['giftHandler.saveGifts', {gifts: [{requestId: 'req-1', senderFacebookId: 'f-3',
    senderFacebookName: 'Bo', receiverFacebookId: 'fb-route', objType: 10001, objCount: 700}]},
    {savedGifts: 'list'}],
  ['giftHandler.listGifts', {}, {gifts: 'list'}],
  ['giftHandler.collectGift', (seen) => ({giftId: seen['giftHandler.listGifts'].gifts[1].id}),
    {...PLAYER, giftId: 'integer'}],
  ['purchaseHandler.listShopCoin', {}, {shopFirst: 'boolean', shopCoin: 'list'}],
  ['purchaseHandler.listShopSpell', {}, {spellOnSale: 'boolean', shopSpell: 'list'}],
  ['purchaseHandler.listShopMegaBonusWheelRespin', {}, {megaBonusWheelRespin: 'map'}],
  ['purchaseHandler.listShopSopWheelRespin', {}, {sopWheelRespin: 'map'}],
  ['purchaseHandler.listShopDoulbeXp', {}, {}],
  ['purchaseHandler.listShopUnlockGoldenRich', {}, {}],
  ['purchaseHandler.applyPurchase', () => applyBody(purchaseData('kelvo.coins.tier2')),
    {user: 'map', action: 'string', transactionId: 'string', category: 'string',
      realPrice: 'number'}],
  ['adsHandler.listAds', {display: 0}, {ads: 'list'}],
  ['adsHandler.listAdsOutOfCoin', {}, {ads: 'map'}],
  ['adsHandler.listTVAds', {}, {ads: 'list'}],
  ['tournamentHandler.listRooms', {}, {rooms: 'list'}],
  ['tournamentHandler.joinRoom', {roomId: OPEN_ROOM}, {}],
  ['tournamentHandler.getRoomInformation', {}, {room: 'map', users: 'list'}],
  ['userHandler.update', {coinChange: -400, xpChange: 150, levelChange: 0, wildSpellChange: 0,
    boost5Change: 0, bombChange: 0, theme: 'oz', currentBet: 20, totalBet: 400, winCoin: 1250},
    {...SPIN, room: 'map', users: 'list'}],
  ['tournamentHandler.getRoomTop3', {}, {users: 'list'}],
  ['tournamentHandler.getRoomAllPrize', {}, {allPrize: 'list'}],
  ['tournamentHandler.quitRoom', {}, {}],
  ['tournamentHandler.getTournamentHistory', {}, {history: 'list'}],
  ['tournamentHandler.getUnclaimedTournamentHistoryCount', {}, {count: 'integer'}],
  ['tournamentHandler.claimTournamentPrize', (seen) => ({recordId:
    seen['tournamentHandler.getTournamentHistory'].history.find((h) => !h.claimed).id}), SPIN],
];

test('every route answers 200 with the keys its readers take, of the kinds they read',
  {timeout: TIMEOUT}, async (t) => {
  const {client} = await player(t);
  const seen = {};
  for (const [route, body, keys] of ROUTES) {
    const reply = await client.request(`casino.${route}`,
      typeof body === 'function' ? body(seen) : body);
    assert.equal(reply.code, 200, `${route}: ${JSON.stringify(reply)}`);
    for (const [key, kind] of Object.entries(keys)) {
      assert.equal(kindOf(reply[key]), kind, `${route} "${key}"`);
    }
    seen[route] = reply;
  }
  assert.ok(seen['tournamentHandler.getRoomInformation'].users.some((user) => user.me));
  assert.deepEqual(seen['userHandler.getLevelInformation'].levels.map((row) => row.userLevel),
    [14, 15, 16, 17, 18, 19, 20, 21, 22]);
});

test('a route before enterGame, and a body the game never sends, are answered 500',
  {timeout: TIMEOUT}, async (t) => {
  const {client} = await player(t);
  const cases = [
    ['userHandler.update', {coinChange: 1}, /"xpChange" must be a 32-bit integer/],
    ['userHandler.update', {...spin({}), coinChange: 2 ** 53}, /"coinChange" must be a whole number/],
    ['userHandler.update', {...spin({}), winCoin: 0.5}, /"winCoin"/],
    ['userHandler.collect', {coinChange: 1.5}, /"coinChange"/],
    ['userHandler.earnFreeSpell', {type: 10001, count: 1}, /not a spell/],
    ['userHandler.getLevelInformation', {requestLevels: 3}, /"requestLevels"/],
    ['giftHandler.collectGift', {giftId: -1}, /"giftId"/],
    ['giftHandler.saveGifts', {gifts: [{requestId: 'r'}]}, /"gifts"/],
    ['adsHandler.listAds', {display: 7}, /"display" 7/],
    ['tournamentHandler.joinRoom', {}, /"roomId" must be a string/],
    ['purchaseHandler.applyPurchase', {transactionId: 'x', sku: 'y', action: 'z'}, /"signedData"/],
  ];
  for (const [route, body, message] of cases) {
    const reply = await client.request(`casino.${route}`, body);
    assert.equal(reply.code, 500, route);
    assert.match(reply.errMsg, message, route);
  }
  const anonymous = await PomeloClient.connect(server.ports.connector);
  t.after(() => anonymous.close());
  assert.equal((await anonymous.request('casino.userHandler.getUserInformation', {})).code, 500);
});

const spin = (changes) => ({coinChange: 0, xpChange: 0, levelChange: 0, wildSpellChange: 0,
  boost5Change: 0, bombChange: 0, theme: 'vegas', currentBet: 0, totalBet: 0, winCoin: 0,
  ...changes});

test('a spin changes the stored values by what it reports, within sane bounds',
  {timeout: TIMEOUT}, async (t) => {
  const {client, user} = await player(t);
  const row15 = fixture('levels').levels[14];
  const cases = [
    // [changes, code, expected values afterwards]
    [{coinChange: -250, xpChange: 90}, 200, {coins: user.coins - 250, xp: user.xp + 90,
      currentLevelXp: user.currentLevelXp + 90}],
    [{coinChange: -(user.coins - 250) - 1}, 504, {coins: user.coins - 250}],
    [{coinChange: -(user.coins - 250)}, 200, {coins: 0}],
    [{wildSpellChange: -(user.wildSpell + 5), bombChange: 2}, 200, {wildSpell: 0,
      bomb: user.bomb + 2}],
    [{xpChange: row15.userXp - user.xp - 90 + 10, levelChange: 1}, 200,
      {xp: row15.userXp + 10, xpLevel: 15, currentLevelXp: 10}],
    [{levelChange: -100}, 200, {xpLevel: 1}],
    // From 0 coins: a bonus prize beyond 32 bits is credited whole.
    [{coinChange: 2 ** 31 + 7, winCoin: 2 ** 31 + 7}, 200, {coins: 2 ** 31 + 7}],
  ];
  for (const [changes, code, expected] of cases) {
    const reply = await client.request('casino.userHandler.update', spin(changes));
    assert.equal(reply.code, code, `${JSON.stringify(changes)}: ${reply.errMsg}`);
    const stored = (await client.request('casino.userHandler.getUserInformation', {})).user;
    for (const [key, value] of Object.entries(expected)) {
      assert.equal(stored[key], value, `${key} after ${JSON.stringify(changes)}`);
      if (code === 200) {
        assert.equal(reply[key], value, `reply ${key} after ${JSON.stringify(changes)}`);
      }
    }
  }
});

test('gifts are credited by kind once, and the daily gifts once a day',
  {timeout: TIMEOUT}, async (t) => {
  const {client, user} = await player(t, 'fb-gifts');
  const {gifts} = await client.request('casino.giftHandler.listGifts', {});
  assert.deepEqual(gifts.map((g) => [g.objType, g.objCount, g.receiverFacebookId]),
    fixture('gifts').gifts.map((g) => [g.objType, g.objCount, 'fb-gifts']));
  const credited = {10000: {}, 10001: {coins: 5000}, 10002: {bomb: 1}, 10003: {boost5: 2},
    10004: {boost5: 1}, 10009: {wildSpell: 3}};
  let before = user;
  for (const gift of gifts) {
    const reply = await client.request('casino.giftHandler.collectGift', {giftId: gift.id});
    assert.equal(reply.code, 200);
    for (const key of ['coins', 'bomb', 'boost5', 'wildSpell']) {
      assert.equal(reply[key] - before[key], credited[gift.objType][key] || 0,
        `${key} of gift ${gift.objType}`);
    }
    assert.equal((await client.request('casino.giftHandler.collectGift', {giftId: gift.id})).code,
      505, 'a gift is collected once');
    before = reply;
  }
  assert.deepEqual((await client.request('casino.giftHandler.listGifts', {})).gifts, []);

  const request = {requestId: 'req-twice', senderFacebookId: 'f-9', senderFacebookName: 'Cy',
    receiverFacebookId: 'fb-gifts', objType: 10003, objCount: 1};
  const first = await client.request('casino.giftHandler.saveGifts', {gifts: [request]});
  const again = await client.request('casino.giftHandler.saveGifts', {gifts: [request]});
  assert.deepEqual(again.savedGifts, first.savedGifts);
  assert.equal((await client.request('casino.giftHandler.listGifts', {})).gifts.length, 1);

  const system = await client.request('casino.userHandler.collectSystemGift', {coinChange: 140});
  assert.equal(system.coins, before.coins + 140);
  assert.ok(system.presentGiftLeftTime > 0);
  const daily = {coinChange: 10, wildSpellChange: 0, boost5Change: 0, bombChange: 0};
  assert.equal((await client.request('casino.userHandler.collectDailyBonus', daily)).code, 200);
  assert.equal((await client.request('casino.userHandler.getUserInformation', {}))
    .user.dailyBonusCount, -1);
  assert.equal((await client.request('casino.userHandler.collectSystemGift',
    {coinChange: 140})).code, 506);
  assert.equal((await client.request('casino.userHandler.collectDailyBonus', daily)).code, 506);
});

test('makeCollectDue makes the collect bonus due at once, and a collect starts the period again',
  {timeout: TIMEOUT}, async (t) => {
  const {client, user} = await player(t);
  assert.ok(user.collectCoinLeftTime > 0);
  const due = await client.request('casino.testHandler.makeCollectDue', {});
  assert.equal(due.code, 200);
  assert.equal(due.user.collectCoinLeftTime, 0);
  assert.equal(due.user.coins, user.coins);
  const collected = await client.request('casino.userHandler.collect',
    {coinChange: 300, wildSpellChange: 0, boost5Change: 0, bombChange: 0});
  assert.equal(collected.coins, user.coins + 300);
  assert.ok(collected.collectCoinLeftTime > 0);
});

test('applyPurchase credits a store-signed purchase once and refuses what the store did not sign',
  {timeout: TIMEOUT}, async (t) => {
  const {client, user} = await player(t);
  const coinsOf = async () => (await client.request('casino.userHandler.getUserInformation', {}))
    .user.coins;
  const paid = purchaseData('kelvo.coins.tier2');
  const applied = await client.request('casino.purchaseHandler.applyPurchase', applyBody(paid));
  assert.equal(applied.code, 200);
  assert.deepEqual([applied.action, applied.transactionId, applied.category, applied.realPrice],
    ['APPLY_ACTION_PURCHASE', paid.orderId, 'coin', 4.99]);
  assert.equal(applied.user.coins, user.coins + 60000);
  assert.ok(applied.user.lastPurchaseTime >= user.createTime);

  const other = purchaseData('kelvo.coins.tier2');
  const spells = purchaseData('kelvo.spell.bundle');
  const cases = [
    ['the same purchase again', applyBody(paid), 503],
    ['the same token with another order id', applyBody({...other,
      purchaseToken: paid.purchaseToken}), 503],
    ['a signature of other data', {...applyBody(other),
      security: {signedData: JSON.stringify(other), signature: applyBody(spells).security.signature}}, 507],
    ['a signature that is not base64 of anything', applyBody(other, {signature: '***'}), 507],
    ['signed data changed after signing', {...applyBody(other), security: {...applyBody(other)
      .security, signedData: JSON.stringify({...other, productId: 'kelvo.coins.tier6'})}}, 507],
    ['signed data of another product', {...applyBody(other), sku: 'kelvo.coins.tier6'}, 507],
    ['a refunded payment', applyBody({...other, purchaseState: 2}), 507],
  ];
  for (const [what, body, code] of cases) {
    const reply = await client.request('casino.purchaseHandler.applyPurchase', body);
    assert.equal(reply.code, code, what);
    assert.equal(reply.transactionId, body.transactionId, `${what}: the id is echoed`);
    assert.equal(await coinsOf(), user.coins + 60000, `${what}: nothing credited`);
  }
  const bundle = await client.request('casino.purchaseHandler.applyPurchase', applyBody(spells));
  assert.deepEqual([bundle.user.wildSpell, bundle.user.bomb, bundle.user.boost5],
    [user.wildSpell + 5, user.bomb + 5, user.boost5 + 5]);
});

test('joining a room answers 200, 511 in it already, 513 when no tournament runs, 514 when full',
  {timeout: TIMEOUT}, async (t) => {
  const {client} = await player(t);
  const {client: other} = await player(t);
  const fullRoom = `room-full-${randomUUID()}`;
  assert.equal((await client.request('casino.testHandler.openRoom',
    {roomId: fullRoom, status: 1, seats: 1})).code, 200);
  assert.equal((await other.request('casino.tournamentHandler.joinRoom', {roomId: fullRoom})).code,
    200);
  const cases = [
    [OPEN_ROOM, 200],
    [OPEN_ROOM, 511],
    ['room-vegas-0612', 513],
    ['room-ocean-0612', 513],
    [fullRoom, 514],
    ['room-nowhere', 505],
  ];
  for (const [roomId, code] of cases) {
    assert.equal((await client.request('casino.tournamentHandler.joinRoom', {roomId})).code, code,
      roomId);
  }
  const {rooms} = await client.request('casino.tournamentHandler.listRooms', {});
  assert.equal(rooms.find((room) => room.id === fullRoom).playerNumber, 1);
  assert.equal((await client.request('casino.tournamentHandler.getRoomInformation', {})).room.id,
    OPEN_ROOM, 'a refused join keeps the room joined before');
  await client.request('casino.tournamentHandler.quitRoom', {});
  assert.equal((await client.request('casino.tournamentHandler.getRoomInformation', {})).code, 512);
});

test('a settled room pushes onBalanceRoom, records the tournament, and its prize is paid once',
  {timeout: TIMEOUT}, async (t) => {
  const {client} = await player(t);
  const unclaimed = async () => (await client.request(
    'casino.tournamentHandler.getUnclaimedTournamentHistoryCount', {})).count;
  const countBefore = await unclaimed();
  await client.request('casino.tournamentHandler.joinRoom', {roomId: OPEN_ROOM});
  // Enough points for the first rank of the fixture room.
  const spun = await client.request('casino.userHandler.update',
    spin({theme: 'oz', winCoin: 6000000}));
  const me = spun.users.find((user) => user.me);
  assert.deepEqual([me.rank, me.points], [1, 6000000]);
  const pushed = client.nextPush('onBalanceRoom');
  const settled = await client.request('casino.testHandler.balanceRoom', {});
  const push = await pushed;
  assert.deepEqual(push, {roomLivingId: OPEN_ROOM, points: 6000000, historyId: settled.historyId,
    rank: 1, prize: me.prize});
  assert.ok(push.prize > 0);
  assert.equal(await unclaimed(), countBefore + 1);
  const {history} = await client.request('casino.tournamentHandler.getTournamentHistory', {});
  assert.deepEqual([history[0].id, history[0].tag, history[0].claimed], [push.historyId, 'oz', false]);

  const claimed = await client.request('casino.tournamentHandler.claimTournamentPrize',
    {recordId: push.historyId});
  assert.equal(claimed.coins, spun.coins + push.prize);
  assert.equal((await client.request('casino.tournamentHandler.claimTournamentPrize',
    {recordId: push.historyId})).code, 506);
  assert.equal(await unclaimed(), countBefore);
  assert.equal((await client.request('casino.testHandler.balanceRoom', {})).code, 512);
});
