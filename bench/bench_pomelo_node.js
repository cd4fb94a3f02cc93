#!/usr/bin/env node
'use strict';
// The Node side of bench_pomelo: N sequential requests on one connection,
// framed by the framework's own codec (npm package pomelo-protocol).
// usage: bench_pomelo_node.js PORT ROUTE BODY_JSON COUNT [FIRST_ROUTE FIRST_BODY_JSON]
// FIRST_ROUTE, when given, is asked once before the timed requests (the
// connector's entry, which casino routes need).
// Prints {"seconds": total, "requests": COUNT} on success.
const net = require('net');
const path = require('path');
const {Package, Message, strencode, strdecode} = require(
  path.join(__dirname, '..', 'devserver', 'node_modules', 'pomelo-protocol'));
const {packageFramer} = require(path.join(__dirname, '..', 'devserver', 'lib', 'packageFramer'));

const [port, route, bodyJson, countText, firstRoute, firstBodyJson] = process.argv.slice(2);
const count = Number(countText);
const body = JSON.parse(bodyJson);
let warmUp = firstRoute ? {route: firstRoute, body: JSON.parse(firstBodyJson)} : null;

const socket = net.connect(Number(port), '127.0.0.1');
socket.setNoDelay(true);
let dict = {};
let sent = 0;
let started;

function fail(message) {
  console.error(`bench_pomelo_node: ${message}`);
  process.exit(1);
}

function send(id, to, what) {
  const compressed = Object.prototype.hasOwnProperty.call(dict, to);
  const message = Message.encode(id, Message.TYPE_REQUEST, compressed, compressed ? dict[to] : to,
    strencode(JSON.stringify(what)));
  socket.write(Package.encode(Package.TYPE_DATA, message));
}

function sendRequest() {
  sent += 1;
  send(sent + 1, route, body);
}

function onPackage(type, packageBody) {
  if (type === Package.TYPE_HANDSHAKE) {
    const answer = JSON.parse(strdecode(packageBody));
    if (answer.code !== 200) {
      fail(`handshake answered ${answer.code}`);
    }
    dict = (answer.sys && answer.sys.dict) || {};
    socket.write(Package.encode(Package.TYPE_HANDSHAKE_ACK));
    // Heartbeats on the interval the server asked for, as our client sends
    // them: answering each of the server's at once would make the two trade
    // heartbeats for as long as a request waits, work our client never asks for.
    const heartbeatSeconds = (answer.sys && answer.sys.heartbeat) || 0;
    if (heartbeatSeconds > 0) {
      setInterval(() => socket.write(Package.encode(Package.TYPE_HEARTBEAT)), heartbeatSeconds * 1000).unref();
    }
    if (warmUp) {
      send(1, warmUp.route, warmUp.body);
    } else {
      started = process.hrtime.bigint();
      sendRequest();
    }
  } else if (type === Package.TYPE_DATA) {
    const message = Message.decode(packageBody);
    if (message.type !== Message.TYPE_RESPONSE) {
      return;
    }
    const reply = JSON.parse(strdecode(message.body));
    if (reply.code !== 200) {
      fail(`request ${message.id} answered ${JSON.stringify(reply).slice(0, 200)}`);
    }
    if (warmUp) {
      warmUp = null;
      started = process.hrtime.bigint();
      sendRequest();
      return;
    }
    if (sent < count) {
      sendRequest();
      return;
    }
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    console.log(JSON.stringify({seconds, requests: count}));
    socket.destroy();
    process.exit(0);
  } else if (type === Package.TYPE_KICK) {
    fail('kicked');
  }
}

socket.on('connect', () => {
  socket.write(Package.encode(Package.TYPE_HANDSHAKE,
    strencode(JSON.stringify({sys: {type: 'bench-node', version: '1.0.0'}, user: {}}))));
});
socket.on('data', packageFramer((whole) => {
  const decoded = Package.decode(whole);
  const packages = Array.isArray(decoded) ? decoded : [decoded];
  packages.forEach((p) => onPackage(p.type, p.body));
}));
socket.on('error', (error) => fail(error.message));
setTimeout(() => fail('took longer than 300 s'), 300000).unref();
