'use strict';
// Starting, stopping and logging in to a server for the tests.
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const PomeloClient = require('./pomeloClient');

const devserverDir = path.resolve(__dirname, '..');

function start(dir, ...args) {
  execFileSync(path.join(devserverDir, 'start'), ['--dir', dir, ...args], {stdio: 'pipe'});
  return readPorts(dir);
}

function stop(dir) {
  execFileSync(path.join(devserverDir, 'stop'), ['--dir', dir], {stdio: 'pipe'});
}

function readPorts(dir) {
  return JSON.parse(fs.readFileSync(path.join(dir, 'ports.json'), 'utf8'));
}

function temporaryDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'kelvo-devserver-'));
}

// The server of the ctest fixture when there is one, else a private one
// started with --test --heartbeat 1; call the returned stop when done.
function testServer() {
  if (process.env.KELVO_DEVSERVER_DIR) {
    const dir = process.env.KELVO_DEVSERVER_DIR;
    return {dir, ports: readPorts(dir), stop() {}};
  }
  const dir = temporaryDir();
  return {dir, ports: start(dir, '--test', '--heartbeat', '1'), stop: () => stop(dir)};
}

// Logs a device in through the connector; resolves to the client and the
// enter-game reply.
async function login(ports, deviceId, facebookId = '') {
  const client = await PomeloClient.connect(ports.connector);
  const entry = await client.request('connector.entryHandler.entry', {deviceId, facebookId});
  if (entry.code !== 200) {
    throw new Error(`entry answered ${JSON.stringify(entry)}`);
  }
  const reply = await client.request('casino.casinoHandler.enterGame',
    {platform: 'android', revision: 1235, release: true, registrationId: ''});
  return {client, reply};
}

module.exports = {start, stop, readPorts, temporaryDir, testServer, login, devserverDir};
