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
// The tests' own rooms: the fixture rooms run on the clock of the server's start.
const ROUTE_ROOM = `room-routes-${randomUUID()}`;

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
  ['testHandler.makeCollectDue', {}, {user: 'map'}],
  ['userHandler.collect', {coinChange: 3800, wildSpellChange: 0, boost5Change: 0, bombChange: 0},
    PLAYER],
  ['userHandler.collectDailyBonus', {coinChange: 4000, wildSpellChange: 0, boost5Change: 0,
    bombChange: 2}, SPIN],
  ['userHandler.collectSystemGift', {coinChange: 140}, PLAYER],
  ['userHandler.earnFreeCoin', {coinChange: 500}, SPIN],
  ['userHandler.earnFreeSpell', {type: 10002, count: 1}, SPIN],
  ['giftHandler.getGiftedFacebookIds', {}, {facebookIds: 'list'}],
  ['giftHandler.appendGiftedFacebookIds', {appendFacebookIds: ['f-1', 'f-2']},
    {appendFacebookIds: 'list'}],
  ['giftHandler.saveGifts', {gifts: [{requestId: 'req-1', senderFacebookId: 'f-3',
    senderFacebookName: 'Bo', receiverFacebookId: 'fb-route', objType: 10001, objCount: 100}]},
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
  ['testHandler.openRoom', {roomId: ROUTE_ROOM, status: 1, seats: 20, bots: 3}, {room: 'map'}],
  ['tournamentHandler.listRooms', {}, {rooms: 'list'}],
  ['tournamentHandler.joinRoom', {roomId: ROUTE_ROOM}, {}],
  ['tournamentHandler.getRoomInformation', {}, {room: 'map', users: 'list'}],
  ['userHandler.update', {coinChange: 1250 - 2000, xpChange: 2000, levelChange: 0, wildSpellChange: 0,
    boost5Change: 0, bombChange: 0, theme: 'oz', currentBet: 100, totalBet: 2000, winCoin: 1250},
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
    ['userHandler.update', {...spin(100), coinChange: 2 ** 53}, /"coinChange" must be a whole number/],
    ['userHandler.update', {...spin(100), winCoin: 0.5}, /"winCoin"/],
    ['userHandler.collect', {coinChange: 1.5}, /"coinChange"/],
    ['userHandler.earnFreeSpell', {type: 10001, count: 1}, /not a spell/],
    ['userHandler.getLevelInformation', {requestLevels: 3}, /"requestLevels"/],
    ['giftHandler.collectGift', {giftId: -1}, /"giftId"/],
    ['giftHandler.collectGift', {giftId: 2 ** 53}, /"giftId"/],
    ['tournamentHandler.claimTournamentPrize', {recordId: -4}, /"recordId"/],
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

// A paid spin of vegas (20 lines, 10 % extra experience) at `bet` on every line.
const spin = (bet, changes) => ({coinChange: -bet * 20, xpChange: bet * 22, levelChange: 0,
  wildSpellChange: 0, boost5Change: 0, bombChange: 0, theme: 'vegas', currentBet: bet,
  totalBet: bet * 20, winCoin: 0, ...changes});
// A paid spin on "oz" at bet that wins winCoin. At a bet of 100 every line at
// the best pay with the witch cards' best makes 194,540,000.
const ozSpin = (bet, winCoin) => ({...spin(bet, {theme: 'oz', winCoin, coinChange: winCoin - bet * 20}),
  xpChange: bet * 20});

test('a spin changes the stored values by what it reports, and nothing when it is refused',
  {timeout: TIMEOUT}, async (t) => {
  const {client, user} = await player(t);
  const row15 = fixture('levels').levels[14];
  const coins = user.coins - 2000 - 200000;
  const cases = [
    // [report, code, expected values afterwards]
    [spin(100), 200, {coins: user.coins - 2000, xp: user.xp + 2200,
      currentLevelXp: user.currentLevelXp + 2200}],
    [spin(10000, {xpChange: row15.userXp - user.xp - 2200 + 10, levelChange: 1}), 200,
      {coins, xp: row15.userXp + 10, xpLevel: 15, currentLevelXp: 10}],
    // A spell the player does not own is refused, not clamped.
    [spin(100, {wildSpellChange: -(user.wildSpell + 5), bombChange: -1}), 508,
      {coins, wildSpell: user.wildSpell, bomb: user.bomb}],
    [spin(100, {levelChange: -100}), 509, {coins, xpLevel: 15}],
    [spin(100, {coinChange: -coins - 1}), 504, {coins}],
    [spin(100, {coinChange: -coins}), 200, {coins: 0}],
    // From 0 coins: a bonus prize beyond 32 bits is credited whole.
    [{...spin(100), currentBet: 0, totalBet: 0, xpChange: 0, coinChange: 2 ** 31 + 7, winCoin: 2 ** 31 + 7},
      200, {coins: 2 ** 31 + 7}],
  ];
  for (const [changes, code, expected] of cases) {
    const reply = await client.request('casino.userHandler.update', changes);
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
  // An id travels whole: one beyond 32 bits names no gift, not the gift of its low bits.
  const wide = await client.request('casino.giftHandler.collectGift', {giftId: 2 ** 32 + gifts[0].id});
  assert.equal(wide.code, 505);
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
    receiverFacebookId: 'fb-gifts', objType: 10004, objCount: 1};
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
    ['a store-signed product the catalogue does not have', applyBody(purchaseData('kelvo.coins.free')), 505],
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
  // The catalogue's contents are credited, whatever items the game lists.
  const listed = await client.request('casino.purchaseHandler.applyPurchase', {
    ...applyBody(purchaseData('kelvo.coins.tier1')), items: [{objType: 10001, objCount: 999999}]});
  assert.equal(listed.user.coins, user.coins + 60000 + 20000);
});

// Opens a room of the test's own (status 1 open, 2 between tournaments, 0
// maintenance) with a random id; resolves to the id.
async function openRoom(client, fields) {
  const roomId = `room-${randomUUID()}`;
  const reply = await client.request('casino.testHandler.openRoom', {roomId, seats: 20, ...fields});
  assert.equal(reply.code, 200, JSON.stringify(reply));
  return roomId;
}

const roomOf = async (client, roomId) =>
  (await client.request('casino.tournamentHandler.listRooms', {})).rooms.find((room) => room.id === roomId);

test('joining a room answers 200, 511 in it already, 513 when no tournament runs, 514 when full',
  {timeout: TIMEOUT}, async (t) => {
  const {client} = await player(t);
  const {client: other} = await player(t);
  const open = await openRoom(client, {status: 1});
  const between = await openRoom(client, {status: 1, startsIn: 3600000});
  const maintenance = await openRoom(client, {status: 0});
  const fullRoom = await openRoom(client, {status: 1, seats: 1});
  assert.equal((await other.request('casino.tournamentHandler.joinRoom', {roomId: fullRoom})).code,
    200);
  const cases = [
    [open, 200],
    [open, 511],
    [between, 513],
    [maintenance, 513],
    [fullRoom, 514],
    ['room-nowhere', 505],
  ];
  for (const [roomId, code] of cases) {
    assert.equal((await client.request('casino.tournamentHandler.joinRoom', {roomId})).code, code,
      roomId);
  }
  assert.equal((await roomOf(client, fullRoom)).playerNumber, 1);
  assert.equal((await client.request('casino.tournamentHandler.getRoomInformation', {})).room.id,
    open, 'a refused join keeps the room joined before');
  await client.request('casino.tournamentHandler.quitRoom', {});
  assert.equal((await client.request('casino.tournamentHandler.getRoomInformation', {})).code, 512);
});

test('a settled room pushes onBalanceRoom, records the tournament, and its prize is paid once',
  {timeout: TIMEOUT}, async (t) => {
  const {client} = await player(t);
  const unclaimed = async () => (await client.request(
    'casino.tournamentHandler.getUnclaimedTournamentHistoryCount', {})).count;
  const countBefore = await unclaimed();
  const roomId = await openRoom(client, {status: 1, bots: 5});
  await client.request('casino.tournamentHandler.joinRoom', {roomId});
  // A win the stake cannot make counts no points; one far beyond what the
  // simulated players gather in a few seconds makes the first rank.
  assert.equal((await client.request('casino.userHandler.update', ozSpin(100, 194540001))).code, 509);
  const {users} = await client.request('casino.tournamentHandler.getRoomInformation', {});
  assert.equal(users.find((user) => user.me).points, 0);
  const spun = await client.request('casino.userHandler.update', ozSpin(10000, 6000000));
  const me = spun.users.find((user) => user.me);
  assert.deepEqual([me.rank, me.points], [1, 6000000]);
  const pushed = client.nextPush('onBalanceRoom');
  const settled = await client.request('casino.testHandler.balanceRoom', {});
  const push = await pushed;
  assert.deepEqual(push, {roomLivingId: roomId, points: 6000000, historyId: settled.historyId,
    rank: 1, prize: me.prize});
  assert.ok(push.prize > 0);
  assert.equal(await unclaimed(), countBefore + 1);
  const {history} = await client.request('casino.tournamentHandler.getTournamentHistory', {});
  assert.deepEqual([history[0].id, history[0].tag, history[0].claimed], [push.historyId, 'oz', false]);

  assert.equal((await client.request('casino.tournamentHandler.claimTournamentPrize',
    {recordId: 2 ** 32 + push.historyId})).code, 505, 'a record id travels whole');
  const claimed = await client.request('casino.tournamentHandler.claimTournamentPrize',
    {recordId: push.historyId});
  assert.equal(claimed.coins, spun.coins + push.prize);
  assert.equal((await client.request('casino.tournamentHandler.claimTournamentPrize',
    {recordId: push.historyId})).code, 506);
  assert.equal(await unclaimed(), countBefore);
  assert.equal((await client.request('casino.testHandler.balanceRoom', {})).code, 512);
});

test('a rewarded video\'s coins are read whole: past 32 bits beyond the rules, a fraction or past 2^53 a bad body',
  {timeout: TIMEOUT}, async (t) => {
  const {client, user} = await player(t);
  const cases = [
    [2 ** 33, 509],
    [-500, 509],
    [1.5, 500],
    [2 ** 53, 500],
  ];
  for (const [coinChange, code] of cases) {
    const reply = await client.request('casino.userHandler.earnFreeCoin', {coinChange});
    assert.equal(reply.code, code, String(coinChange));
  }
  const {user: after} = await client.request('casino.userHandler.getUserInformation', {});
  assert.equal(after.coins, user.coins, 'nothing refused is credited');
});

test('a room settles by itself when its time is up, pushes the result and rests before the next',
  {timeout: TIMEOUT}, async (t) => {
  const {client} = await player(t);
  const roomId = await openRoom(client, {status: 1, bots: 3, duration: 2500, rest: 20000});
  assert.equal((await client.request('casino.tournamentHandler.joinRoom', {roomId})).code, 200);
  const spun = await client.request('casino.userHandler.update', ozSpin(10000, 4000000));
  const me = spun.users.find((user) => user.me);
  const push = await client.nextPush('onBalanceRoom');
  assert.deepEqual([push.roomLivingId, push.rank, push.points, push.prize], [roomId, 1, 4000000, me.prize]);
  const {history} = await client.request('casino.tournamentHandler.getTournamentHistory', {});
  assert.deepEqual([history[0].id, history[0].rank, history[0].claimed], [push.historyId, 1, false]);
  assert.equal((await client.request('casino.tournamentHandler.getRoomInformation', {})).code, 512,
    'the settled player has left the room');
  const resting = await roomOf(client, roomId);
  assert.deepEqual([resting.status, resting.playerNumber], [2, 3]);
  assert.ok(resting.leftTimeToStart > 0 && resting.leftTimeToStart <= 20000);
});

test('the simulated players\' points grow while the player waits',
  {timeout: TIMEOUT}, async (t) => {
  const {client} = await player(t);
  const roomId = await openRoom(client, {status: 1, bots: 4});
  await client.request('casino.tournamentHandler.joinRoom', {roomId});
  const others = async () => (await client.request('casino.tournamentHandler.getRoomInformation', {}))
    .users.filter((user) => !user.me);
  const before = await others();
  assert.equal(before.length, 4);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const after = await others();
  const total = (users) => users.reduce((sum, user) => sum + user.points, 0);
  assert.ok(total(after) > total(before), `${total(before)} then ${total(after)}`);
});

test('the ads\' pictures are served on this server\'s HTTP port, as pictures', {timeout: TIMEOUT}, async (t) => {
  const {client} = await player(t);
  const lists = [
    (await client.request('casino.adsHandler.listAds', {display: 0})).ads,
    [(await client.request('casino.adsHandler.listAdsOutOfCoin', {})).ads],
  ];
  for (const ads of lists) {
    assert.ok(ads.length > 0);
    for (const {image} of ads) {
      const url = new URL(image.url);
      assert.equal(url.port, String(server.ports.http), image.url);
      const picture = await fetch(url);
      assert.equal(picture.status, 200, image.url);
      const bytes = Buffer.from(await picture.arrayBuffer());
      assert.deepEqual([...bytes.subarray(1, 4)], [...Buffer.from('PNG')], image.url);
    }
  }
  const missing = await fetch(`http://127.0.0.1:${server.ports.http}/ads/..%2Fgate.json`);
  assert.equal(missing.status, 404);
});
