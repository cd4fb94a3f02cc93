'use strict';
// Garbage on the gate and connector ports: each bad connection is closed,
// the server goes on, and its log keeps a short prefix of a bad packet with
// a count of the rest, so a client cannot fill the disk through the log.
// A private server, so that no other test writes to its log meanwhile.
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const net = require('net');
const path = require('path');
const {start, stop, temporaryDir, login} = require('./devserverRun');
const {logLine} = require('./playerProbe');

const TIMEOUT = 120000;
const PACKET_BYTES = 5000;
const RANDOM_CONNECTIONS = 400;
const AT_ONCE = 20;

const dir = temporaryDir();
let ports;
test.before(() => { ports = start(dir); });
test.after(() => stop(dir));

const logSize = () => fs.statSync(path.join(dir, 'server.log')).size;

// Connects to `port`, sends `bytes` and leaves; resolves to the local port used.
function sendAndLeave(port, bytes) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => {
      const local = socket.localPort;
      socket.write(bytes, () => {
        socket.destroy();
        resolve(local);
      });
    });
    socket.on('error', () => resolve(null));
  });
}

test('a large packet of no known type is logged as a short prefix and a count',
  {timeout: TIMEOUT}, async () => {
  for (const port of [ports.gate, ports.connector]) {
    const packet = Buffer.alloc(PACKET_BYTES, 0xc8);
    packet[0] = 0xff;
    const before = logSize();
    const local = await sendAndLeave(port, packet);
    const line = await logLine(dir, [/invalid head message/, new RegExp(`port is ${local} `)]);
    assert.match(line, /<5000 bytes ffc8c8.*\.\.\. and 4968 more>/);
    assert.ok(logSize() - before < 1000, `the log grew by ${logSize() - before} bytes`);
  }
});

test('after hundreds of connections of random bytes a player still logs in',
  {timeout: TIMEOUT}, async () => {
  const before = logSize();
  const targets = Array.from({length: RANDOM_CONNECTIONS}, (_, i) => (i % 2 ? ports.gate : ports.connector));
  for (let next = 0; next < targets.length; next += AT_ONCE) {
    await Promise.all(targets.slice(next, next + AT_ONCE).map((port) =>
      sendAndLeave(port, crypto.randomBytes(1 + crypto.randomInt(PACKET_BYTES)))));
  }
  const {client, reply} = await login(ports, crypto.randomUUID());
  await client.close();
  assert.equal(reply.code, 200);
  const grown = logSize() - before;
  assert.ok(grown < RANDOM_CONNECTIONS * 1000, `the log grew by ${grown} bytes`);
});
