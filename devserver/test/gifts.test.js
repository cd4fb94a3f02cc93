'use strict';
// Gifts the game saves from the social network's requests: kept only of one
// of the five kinds the send page offers, no more than it sends, for the
// player whose social account received them; the others are refused and
// logged, and stay requests on the social network.
const test = require('node:test');
const assert = require('node:assert/strict');
const {randomUUID} = require('crypto');
const {testServer} = require('./devserverRun');
const {newPlayer, expectCode, logLine} = require('./playerProbe');

const TIMEOUT = 60000;

let server;
test.before(() => { server = testServer(); });
test.after(() => server.stop());

const ME = 'fb-me';
const gift = (objType, objCount, fields = {}) => ({requestId: `req-${randomUUID()}`,
  senderFacebookId: 'fb-friend', senderFacebookName: 'Bo', receiverFacebookId: ME, objType, objCount,
  ...fields});
const listed = async (client) => (await client.request('casino.giftHandler.listGifts', {})).gifts
  .map((g) => [g.objType, g.objCount]);

test('a gift of each kind the send page offers, at its count, is kept',
  {timeout: TIMEOUT}, async (t) => {
  const {client} = await newPlayer(t, server, ME);
  const before = await listed(client);
  const sent = [[10000, 5], [10001, 100], [10002, 1], [10004, 1], [10009, 1]];
  const {reply} = await expectCode(client, 'giftHandler.saveGifts',
    {gifts: sent.map(([kind, count]) => gift(kind, count))}, 200);
  assert.equal(reply.savedGifts.length, sent.length);
  assert.deepEqual(await listed(client), [...before, ...sent]);
});

test('a gift the send page cannot make, or of another player, is refused with nothing stored',
  {timeout: TIMEOUT}, async (t) => {
  const {client} = await newPlayer(t, server, ME);
  const {client: unbound} = await newPlayer(t, server);
  const cases = [
    ['the old boost kind', client, gift(10003, 1), 509],
    ['an invitation', client, gift(0, 0), 509],
    ['a kind of no gift', client, gift(7, 1), 509],
    ['no coins', client, gift(10001, 0), 509],
    ['more coins than the page sends', client, gift(10001, 101), 509],
    ['two bombs', client, gift(10002, 2), 509],
    ['six free spins', client, gift(10000, 6), 509],
    ['a gift to another social account', client, gift(10001, 100, {receiverFacebookId: 'fb-other'}), 505],
    ['a gift to a player without a social account', unbound, gift(10001, 100), 505],
  ];
  for (const [what, player, body, code] of cases) {
    await expectCode(player, 'giftHandler.saveGifts', {gifts: [body]}, code, what);
  }
});

test('from a list, only the gifts that may be kept are saved, and the others are logged',
  {timeout: TIMEOUT}, async (t) => {
  const {client, deviceId} = await newPlayer(t, server, ME);
  const before = await listed(client);
  const kept = gift(10002, 1);
  const refused = gift(10002, 3);
  const {reply} = await expectCode(client, 'giftHandler.saveGifts', {gifts: [refused, kept]}, 200);
  assert.deepEqual(reply.savedGifts.map((saved) => saved.requestId), [kept.requestId]);
  assert.deepEqual(await listed(client), [...before, [10002, 1]]);
  await logLine(server.dir, [/refused casino\.giftHandler\.saveGifts/, new RegExp(deviceId), / 509 /]);
});
