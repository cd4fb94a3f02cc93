'use strict';
// A private server of its own: records across a restart, the start and stop
// scripts, the store key setting, what happens when only the master is
// killed, and a start again on the folder a killed run left.
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const net = require('net');
const path = require('path');
const {start, stop, temporaryDir, login} = require('./devserverRun');
const {purchaseData, applyBody} = require('./storeSigner');
const runFolder = require('../lib/runFolder');

const dir = temporaryDir();
// Every wait on the server is bounded.
const TIMEOUT = 90000;

let ports;
test.before(() => { ports = start(dir); });
test.after(() => stop(dir));

const alive = (pid) => runFolder.isOurs(pid);
// Ended for good, its sockets closed: gone, or a zombie. A process on its
// way out stops looking like ours (its command line empties) before it lets
// go of its ports.
function gone(pid) {
  try {
    return (fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1] || '').startsWith('Z');
  } catch (error) {
    return true;
  }
}

async function until(condition, what) {
  const deadline = Date.now() + 30000;
  while (!(await condition())) {
    assert.ok(Date.now() < deadline, `still waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

test('start lists every server process and its ports; stop ends exactly those',
  {timeout: TIMEOUT}, async () => {
  const pids = runFolder.readPids(dir);
  assert.deepEqual(pids.map((entry) => entry.id).sort(),
    ['casino-server-1', 'connector-server-1', 'gate-server-1', 'master-server-1']);
  assert.ok(pids.every((entry) => alive(entry.pid)));
  assert.deepEqual(Object.keys(ports).sort(), ['connector', 'gate', 'http']);

  // Whether the freed ports accept is not checked: a server started beside
  // this test in parallel may take one of them at once.
  stop(dir);
  assert.ok(pids.every((entry) => !alive(entry.pid)));
  assert.equal(fs.existsSync(path.join(dir, 'pids')), false);
  ports = start(dir);
});

test('a player record, its gifts and its purchases survive a restart',
  {timeout: TIMEOUT}, async () => {
  const deviceId = crypto.randomUUID();
  const first = await login(ports, deviceId, 'fb-1');
  // A losing spin of 100 on the 20 lines of oz, a wild spell spent.
  const spun = await first.client.request('casino.userHandler.update', {coinChange: -2000,
    xpChange: 2000, levelChange: 0, wildSpellChange: -1, boost5Change: 0, bombChange: 0, theme: 'oz',
    currentBet: 100, totalBet: 2000, winCoin: 0});
  assert.equal(spun.code, 200, spun.errMsg);
  const {gifts} = await first.client.request('casino.giftHandler.listGifts', {});
  await first.client.request('casino.giftHandler.collectGift', {giftId: gifts[0].id});
  const purchase = applyBody(purchaseData('kelvo.coins.tier1'));
  assert.equal((await first.client.request('casino.purchaseHandler.applyPurchase', purchase)).code,
    200);
  await first.client.close();

  stop(dir);
  ports = start(dir);
  const again = await login(ports, deviceId);
  assert.equal(again.reply.code, 200);
  assert.equal(again.reply.user.createTime, first.reply.user.createTime);
  assert.ok(again.reply.user.lastLoginTime >= first.reply.user.lastLoginTime);
  assert.equal(again.reply.user.facebookId, 'fb-1', 'an empty id keeps the known one');
  assert.deepEqual([again.reply.user.coins, again.reply.user.xp, again.reply.user.wildSpell],
    [spun.coins + 20000, spun.xp, spun.wildSpell]);
  const left = (await again.client.request('casino.giftHandler.listGifts', {})).gifts;
  assert.deepEqual(left.map((gift) => gift.id), gifts.slice(1).map((gift) => gift.id));
  assert.equal((await again.client.request('casino.purchaseHandler.applyPurchase', purchase)).code,
    503);
  await again.client.close();
});

test('without --test the test routes are refused',
  {timeout: TIMEOUT}, async () => {
  const {client} = await login(ports, crypto.randomUUID());
  const refused = {code: 403, errMsg: 'test routes need devserver/start --test'};
  assert.deepEqual(await client.request('connector.testHandler.pushToMe', {route: 'onKick'}), refused);
  assert.deepEqual(await client.request('connector.testHandler.largeReply', {}), refused);
  assert.deepEqual(await client.request('casino.testHandler.balanceRoom', {}), refused);
  await client.close();
});

test('a maintenance file in the run folder turns logins away',
  {timeout: TIMEOUT}, async () => {
  const marker = path.join(dir, 'maintenance');
  fs.writeFileSync(marker, '');
  try {
    const {client, reply} = await login(ports, crypto.randomUUID());
    await client.close();
    assert.deepEqual(reply, {code: 502, errMsg: 'the server is under maintenance'});
  } finally {
    fs.rmSync(marker);
  }
});

test('the servers leave by themselves when only their master is killed',
  {timeout: TIMEOUT}, async () => {
  const pids = runFolder.readPids(dir);
  const master = pids.find((entry) => entry.id.startsWith('master'));
  process.kill(master.pid, 'SIGKILL');
  await until(() => pids.every((entry) => !alive(entry.pid)), 'the orphaned servers to exit');
  ports = start(dir);
});

test('the store key is the file the settings name, and a start without a readable key fails',
  {timeout: TIMEOUT}, async () => {
  const otherDir = temporaryDir();
  const missing = path.join(otherDir, 'missing.pem');
  assert.throws(() => start(otherDir, '--store-key', missing),
    (error) => error.stderr.toString().includes(`cannot read the store's public key ${missing}`));

  const pair = crypto.generateKeyPairSync('rsa', {modulusLength: 2048});
  const keyFile = path.join(otherDir, 'other-store.pem');
  fs.writeFileSync(keyFile, pair.publicKey.export({type: 'spki', format: 'pem'}));
  const otherPorts = start(otherDir, '--store-key', keyFile);
  try {
    const {client} = await login(otherPorts, crypto.randomUUID());
    const purchase = purchaseData('kelvo.coins.tier1');
    const signedData = JSON.stringify(purchase);
    const signature = crypto.sign('sha1', Buffer.from(signedData), pair.privateKey)
      .toString('base64');
    const byTestKey = await client.request('casino.purchaseHandler.applyPurchase',
      applyBody(purchase));
    const byOtherKey = await client.request('casino.purchaseHandler.applyPurchase',
      applyBody(purchase, {signature}));
    await client.close();
    assert.deepEqual([byTestKey.code, byOtherKey.code], [507, 200]);
  } finally {
    stop(otherDir);
  }
});

// The servers of the run, killed as a crash kills them: D/pids and
// D/ports.json stay as they were.
async function killAll(runDir) {
  const pids = runFolder.readPids(runDir);
  for (const {pid} of pids) {
    process.kill(pid, 'SIGKILL');
  }
  await until(() => pids.every((entry) => gone(entry.pid)), 'the killed servers to be gone');
}

test('started again on the folder a killed server left, it takes the same ports and keeps the players',
  {timeout: TIMEOUT}, async () => {
  const deviceId = crypto.randomUUID();
  const first = await login(ports, deviceId);
  // A losing spin of 100 on the 20 lines of oz.
  const spun = await first.client.request('casino.userHandler.update', {coinChange: -2000, xpChange: 2000,
    levelChange: 0, wildSpellChange: 0, boost5Change: 0, bombChange: 0, theme: 'oz', currentBet: 100,
    totalBet: 2000, winCoin: 0});
  assert.equal(spun.code, 200, spun.errMsg);
  await first.client.close();
  const before = ports;
  await killAll(dir);
  assert.ok(fs.existsSync(path.join(dir, 'pids')), 'the stale pids stay for the next start');

  ports = start(dir);
  assert.deepEqual(ports, before);
  const again = await login(ports, deviceId);
  await again.client.close();
  assert.equal(again.reply.user.coins, spun.coins);
});

test('a port of the killed run that another program holds now is chosen afresh',
  {timeout: TIMEOUT}, async () => {
  const before = ports;
  await killAll(dir);
  // Taken as soon as the killed run's sockets are closed, which may come a moment after its end.
  const squatter = net.createServer();
  await until(() => new Promise((resolve) => {
    squatter.once('error', () => resolve(false));
    squatter.listen(before.http, '127.0.0.1', () => resolve(true));
  }), 'the killed run\'s port to be free');
  try {
    ports = start(dir);
  } finally {
    squatter.close();
  }
  assert.notEqual(ports.http, before.http);
  assert.deepEqual([ports.gate, ports.connector], [before.gate, before.connector]);
  const {client, reply} = await login(ports, crypto.randomUUID());
  await client.close();
  assert.equal(reply.code, 200);
});

test('a stale pid that another run\'s server holds now is never signalled',
  {timeout: TIMEOUT}, async () => {
  const otherDir = temporaryDir();
  start(otherDir);
  try {
    const other = runFolder.readPids(otherDir);
    await killAll(dir);
    // As if the killed master's pid had been handed to the other run's master.
    fs.writeFileSync(path.join(dir, 'pids'), `${other[0].pid} master-server-1\n`);
    ports = start(dir);
    assert.ok(other.every((entry) => alive(entry.pid)), 'the other run was stopped');
  } finally {
    stop(otherDir);
  }
});
