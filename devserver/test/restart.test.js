'use strict';
// A private server of its own: records across a restart, the start and stop
// scripts, and what happens when only the master is killed.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const net = require('net');
const path = require('path');
const {randomUUID} = require('crypto');
const PomeloClient = require('./pomeloClient');
const {start, stop, temporaryDir, login} = require('./devserverRun');
const runFolder = require('../lib/runFolder');

const dir = temporaryDir();
// Every wait on the server is bounded.
const TIMEOUT = 30000;

let ports;
test.before(() => { ports = start(dir); });
test.after(() => stop(dir));

const alive = (pid) => runFolder.isOurs(pid);

function accepts(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    socket.once('connect', () => { socket.destroy(); resolve(true); });
    socket.once('error', () => resolve(false));
  });
}

async function until(condition, what) {
  const deadline = Date.now() + 10000;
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

  stop(dir);
  assert.ok(pids.every((entry) => !alive(entry.pid)));
  for (const port of Object.values(ports)) {
    assert.equal(await accepts(port), false, `port ${port} is closed`);
  }
  assert.equal(fs.existsSync(path.join(dir, 'pids')), false);
  ports = start(dir);
});

test('a player record survives a restart',
  {timeout: TIMEOUT}, async () => {
  const deviceId = randomUUID();
  const first = await login(ports, deviceId, 'fb-1');
  await first.client.close();

  stop(dir);
  ports = start(dir);
  const again = await login(ports, deviceId);
  await again.client.close();
  assert.equal(again.reply.code, 200);
  assert.equal(again.reply.user.createTime, first.reply.user.createTime);
  assert.ok(again.reply.user.lastLoginTime >= first.reply.user.lastLoginTime);
  assert.equal(again.reply.user.facebookId, 'fb-1', 'an empty id keeps the known one');
});

test('without --test the test routes are refused',
  {timeout: TIMEOUT}, async () => {
  const client = await PomeloClient.connect(ports.connector);
  const reply = await client.request('connector.testHandler.pushToMe', {route: 'onKick'});
  await client.close();
  assert.deepEqual(reply, {code: 403, errMsg: 'test routes need devserver/start --test'});
});

test('a maintenance file in the run folder turns logins away',
  {timeout: TIMEOUT}, async () => {
  const marker = path.join(dir, 'maintenance');
  fs.writeFileSync(marker, '');
  try {
    const {client, reply} = await login(ports, randomUUID());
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
