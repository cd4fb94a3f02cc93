'use strict';
// The login chain as the game walks it: gate.json, gate, connector, casino.
const test = require('node:test');
const assert = require('node:assert/strict');
const http = require('http');
const {randomUUID} = require('crypto');
const PomeloClient = require('./pomeloClient');
const {testServer, login} = require('./devserverRun');
const {fixture} = require('../lib/fixtures');
const {catalogueEntries} = require('../lib/machineCatalogue');

// Every wait on the server is bounded.
const TIMEOUT = 15000;

let server;
test.before(() => { server = testServer(); });
test.after(() => server.stop());

function httpGet(port, urlPath) {
  return new Promise((resolve, reject) => {
    http.get({host: '127.0.0.1', port, path: urlPath}, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({status: response.statusCode, body}));
    }).on('error', reject);
  });
}

async function withClient(port, use) {
  const client = await PomeloClient.connect(port);
  try {
    return await use(client);
  } finally {
    await client.close();
  }
}

test('gate.json names the gate, which answers a handshake; other paths are not served',
  {timeout: TIMEOUT}, async () => {
  const document = await httpGet(server.ports.http, '/gate.json');
  assert.equal(document.status, 200);
  assert.deepEqual(JSON.parse(document.body), {host: '127.0.0.1', port: server.ports.gate});
  assert.equal((await httpGet(server.ports.http, '/other.json')).status, 404);
  await withClient(server.ports.gate, async (gate) => assert.equal(gate.handshake.code, 200));
});

test('the handshake carries the heartbeat of the start options and the route dictionary',
  {timeout: TIMEOUT}, async () => {
  await withClient(server.ports.connector, async (client) => {
    const sys = client.handshake.sys;
    assert.equal(sys.heartbeat, 1);
    for (const route of ['connector.entryHandler.entry', 'casino.casinoHandler.enterGame', 'onKick']) {
      assert.ok(Number.isInteger(sys.dict[route]), `${route} has a route code`);
    }
  });
});

test('queryEntry answers the connector, and refuses a request without a device id',
  {timeout: TIMEOUT}, async () => {
  await withClient(server.ports.gate, async (gate) => {
    const cases = [
      [{deviceId: 'device-a'}, {code: 200, host: '127.0.0.1', port: server.ports.connector}],
      [{}, {code: 500, errMsg: 'queryEntry needs a deviceId'}],
      [{deviceId: ''}, {code: 500, errMsg: 'queryEntry needs a deviceId'}],
      [{deviceId: 42}, {code: 500, errMsg: 'queryEntry needs a deviceId'}],
    ];
    for (const [body, expected] of cases) {
      assert.deepEqual(await gate.request('gate.gateHandler.queryEntry', body), expected,
        JSON.stringify(body));
    }
  });
});

test('a first login creates the player from the fixture player',
  {timeout: TIMEOUT}, async () => {
  const deviceId = randomUUID();
  const before = Date.now();
  const {client, reply} = await login(server.ports, deviceId, 'fb-7');
  await client.close();
  assert.equal(reply.code, 200);
  // The moments of the last collect and system gift are set so that the
  // fixture's countdowns start at creation.
  const own = ['deviceId', 'facebookId', 'facebookEmail', 'createTime', 'lastLoginTime',
    'lastCollectCoinTime', 'lastPresentGiftTime'];
  const without = (user) => Object.fromEntries(Object.entries(user).filter(([k]) => !own.includes(k)));
  assert.deepEqual(without(reply.user), without(fixture('login_user').user));
  const {deviceId: gotDevice, facebookId, facebookEmail, createTime, lastLoginTime} = reply.user;
  assert.deepEqual([gotDevice, facebookId, facebookEmail], [deviceId, 'fb-7', '']);
  assert.ok(createTime >= before && lastLoginTime === createTime);
  assert.equal(reply.commonConfigure.themes.length, catalogueEntries().length);
  assert.deepEqual(reply.levels, fixture('levels').levels);
});

test('entry and enterGame refuse what the game never sends',
  {timeout: TIMEOUT}, async () => {
  await withClient(server.ports.connector, async (client) => {
    assert.deepEqual(await client.request('casino.casinoHandler.enterGame', {revision: 1235}),
      {code: 500, errMsg: 'enterGame needs connector.entryHandler.entry first'});
    assert.deepEqual(await client.request('connector.entryHandler.entry', {facebookId: 'x'}),
      {code: 500, errMsg: 'entry needs a deviceId'});
    assert.equal((await client.request('connector.entryHandler.entry', {deviceId: 'one'})).code, 200);
    assert.deepEqual(await client.request('connector.entryHandler.entry', {deviceId: 'two'}),
      {code: 500, errMsg: 'this connection is logged in as one'});
  });
});

test('an old game revision is asked to update',
  {timeout: TIMEOUT}, async () => {
  await withClient(server.ports.connector, async (client) => {
    await client.request('connector.entryHandler.entry', {deviceId: randomUUID()});
    for (const revision of [1234, '1235', undefined]) {
      const reply = await client.request('casino.casinoHandler.enterGame', {revision});
      assert.equal(reply.code, 501, `revision ${revision}`);
      assert.match(reply.errMsg, /update the game/);
    }
  });
});

test('a second login of a device pushes onKick to the first connection and closes it',
  {timeout: TIMEOUT}, async () => {
  const deviceId = randomUUID();
  const first = await login(server.ports, deviceId);
  const kicked = first.client.nextPush('onKick');
  const second = await login(server.ports, deviceId);
  assert.equal(second.reply.code, 200);
  assert.deepEqual(await kicked, {reason: 'logged in on another connection'});
  await first.client.whenClosed();
  assert.equal(second.client.closed, false);
  assert.equal(second.reply.user.createTime, first.reply.user.createTime);
  await second.client.close();
});

test('the test routes push to the caller and kick it',
  {timeout: TIMEOUT}, async () => {
  const client = await PomeloClient.connect(server.ports.connector);
  const pushed = client.nextPush('onBalanceRoom');
  assert.deepEqual(await client.request('connector.testHandler.pushToMe',
    {route: 'onBalanceRoom', body: {room: 3, prize: 1200}}), {code: 200});
  assert.deepEqual(await pushed, {room: 3, prize: 1200});
  const kick = new Promise((resolve) => client.once('kick', resolve));
  assert.deepEqual(await client.request('connector.testHandler.kickMe', {reason: 'bye'}), {code: 200});
  assert.deepEqual(await kick, {reason: 'bye'});
  await client.whenClosed();
});

test('the large-reply test route answers, with no login, the last login step of the fixture player',
  {timeout: TIMEOUT}, async () => {
  const {client, reply} = await login(server.ports, randomUUID());
  await client.close();
  await withClient(server.ports.connector, async (fresh) => {
    const large = await fresh.request('connector.testHandler.largeReply', {});
    assert.deepEqual(Object.keys(large), Object.keys(reply));
    assert.deepEqual(large, {...reply, user: fixture('login_user').user});
  });
});

test('heartbeats keep a link open; a client that goes quiet is closed',
  {timeout: TIMEOUT}, async () => {
  const alive = await PomeloClient.connect(server.ports.connector);
  let beats = 0;
  alive.on('heartbeat', () => { beats += 1; });
  const quiet = await PomeloClient.connect(server.ports.connector, {heartbeats: false});
  await quiet.whenClosed();
  await new Promise((resolve) => {
    const check = setInterval(() => {
      if (beats >= 4) {
        clearInterval(check);
        resolve();
      }
    }, 100);
  });
  assert.equal(alive.closed, false);
  assert.equal((await alive.request('connector.testHandler.pushToMe', {route: 'x'})).code, 200);
  await alive.close();
});
