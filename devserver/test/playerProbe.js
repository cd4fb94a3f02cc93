'use strict';
// A fresh player for a test, what the server stores of it, and the check
// that a request is refused with its code while nothing stored changes.
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {randomUUID} = require('crypto');
const {login} = require('./devserverRun');

// The fields of the player record a request may change (not its countdowns,
// which move with the clock).
const STORED = ['coins', 'xp', 'currentLevelXp', 'xpLevel', 'wildSpell', 'boost5', 'bomb',
  'collectCoinCount', 'lastCollectCoinTime', 'lastPresentGiftTime', 'dailyBonusCount',
  'lastPurchaseTime'];

// A logged-in new player of `server`; its client is closed after the test.
async function newPlayer(t, server, facebookId = '') {
  const deviceId = randomUUID();
  const {client, reply} = await login(server.ports, deviceId, facebookId);
  t.after(() => client.close());
  assert.equal(reply.code, 200);
  return {client, user: reply.user, deviceId};
}

async function stored(client) {
  const {user} = await client.request('casino.userHandler.getUserInformation', {});
  const {gifts} = await client.request('casino.giftHandler.listGifts', {});
  return {...Object.fromEntries(STORED.map((key) => [key, user[key]])), gifts};
}

// Asks `route` with `body` and checks the reply's code, and that a refusal
// changed nothing stored; resolves to the reply and what was stored before.
async function expectCode(client, route, body, code, what = JSON.stringify(body)) {
  const before = await stored(client);
  const reply = await client.request(`casino.${route}`, body);
  assert.equal(reply.code, code, `${route} ${what}: ${reply.errMsg}`);
  if (code !== 200) {
    assert.deepEqual(await stored(client), before, `${route} ${what}: refused, yet something changed`);
  }
  return {reply, before};
}

// Resolves once the server's log in `dir` holds a line matching every
// pattern; fails after a bounded wait.
async function logLine(dir, patterns) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const lines = fs.readFileSync(path.join(dir, 'server.log'), 'utf8').split('\n');
    const line = lines.find((candidate) => patterns.every((pattern) => pattern.test(candidate)));
    if (line) {
      return line;
    }
    assert.ok(Date.now() < deadline, `the log has no line matching ${patterns.join(' and ')}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

module.exports = {newPlayer, stored, expectCode, logLine};
