#!/usr/bin/env node
'use strict';
// Prints, in hex, the packages the dev server sends to a raw client on its
// connector: the handshake answer, a response, a push and a kick, with the
// request that produced them. Used to pin the bytes in wire_bytes_test.cpp.
// usage: capture_wire.js CONNECTOR_PORT
const net = require('net');
const path = require('path');
const {packageFramer} = require(path.join(__dirname, '..', '..', '..', 'devserver', 'lib', 'packageFramer'));

const port = Number(process.argv[2]);
const packageOf = (type, body) => {
  const bytes = Buffer.from(body || '');
  return Buffer.concat([Buffer.from([type, bytes.length >> 16, (bytes.length >> 8) & 255, bytes.length & 255]), bytes]);
};
const request = (id, route, body) => packageOf(4, Buffer.concat([
  Buffer.from([0x00, id, route.length]), Buffer.from(route), Buffer.from(JSON.stringify(body))]));

const socket = net.connect(port, '127.0.0.1');
const print = (label, bytes) => console.log(`${label} ${bytes.toString('hex')}`);
let step = 0;
const steps = [
  () => {
    const sent = request(1, 'connector.testHandler.pushToMe', {route: 'onBalanceRoom', body: {room: 3}});
    print('sent-request', sent);
    socket.write(sent);
  },
  () => {},
  () => socket.write(request(2, 'connector.testHandler.kickMe', {reason: 'pinned'})),
  () => {},
  () => {},
];
socket.on('connect', () => socket.write(packageOf(1, '{"sys":{"type":"kelvo-c","version":"1.0.0"},"user":{}}')));
socket.on('data', packageFramer((whole) => {
  const names = {1: 'handshake', 3: 'heartbeat', 4: 'data', 5: 'kick'};
  print(`received-${names[whole[0]] || whole[0]}`, whole);
  if (whole[0] === 1) {
    socket.write(packageOf(2));
  }
  if (whole[0] !== 3 && step < steps.length) {
    steps[step++]();
  }
}));
socket.on('close', () => process.exit(0));
setTimeout(() => process.exit(1), 5000);
