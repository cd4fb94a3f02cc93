'use strict';
// A small raw-TCP client on the framework's own codec, for the server's tests
// and for measuring the server from Node.
const net = require('net');
const {EventEmitter} = require('events');
const {Package, Message, strencode, strdecode} = require('pomelo-protocol');

const HEADER = 4;

class PomeloClient extends EventEmitter {
  // Connects to 127.0.0.1:port and completes the handshake; resolves to the
  // client. With {heartbeats: false} it never answers the server's heartbeats.
  static connect(port, options = {}) {
    return new PomeloClient(options)._open(port);
  }

  constructor(options) {
    super();
    this._answerHeartbeats = options.heartbeats !== false;
    this._pending = new Map();
    this._nextId = 1;
    this._buffer = Buffer.alloc(0);
    this._routeToCode = {};
    this._codeToRoute = {};
    this.closed = false;
    this.handshake = null;
  }

  _open(port) {
    return new Promise((resolve, reject) => {
      this._socket = net.connect(port, '127.0.0.1');
      this._socket.setNoDelay(true);
      this._socket.on('data', (chunk) => this._receive(chunk));
      this._socket.on('error', (error) => this.emit('error', error));
      this._socket.on('close', () => this._closed());
      this._socket.once('connect', () => {
        const hello = {sys: {type: 'kelvo-node-test', version: '0.1'}, user: {}};
        this._socket.write(Package.encode(Package.TYPE_HANDSHAKE, strencode(JSON.stringify(hello))));
      });
      this.once('handshake', resolve);
      this.once('close', () => reject(new Error('closed before the handshake')));
      this.once('error', reject);
    }).then(() => this);
  }

  // Sends a request; resolves to the reply body.
  request(route, body) {
    const id = this._nextId++;
    const code = this._routeToCode[route];
    const message = Message.encode(id, Message.TYPE_REQUEST, code !== undefined,
      code !== undefined ? code : route, strencode(JSON.stringify(body)));
    this._socket.write(Package.encode(Package.TYPE_DATA, message));
    return new Promise((resolve, reject) => this._pending.set(id, {resolve, reject}));
  }

  // Resolves to the body of the next push on route.
  nextPush(route) {
    return new Promise((resolve) => this.once(`push:${route}`, resolve));
  }

  // Resolves when the server has closed the connection.
  whenClosed() {
    return this.closed ? Promise.resolve() : new Promise((resolve) => this.once('close', resolve));
  }

  close() {
    this._socket.destroy();
    return this.whenClosed();
  }

  _receive(chunk) {
    this._buffer = Buffer.concat([this._buffer, chunk]);
    while (this._buffer.length >= HEADER) {
      const length = this._buffer.readUIntBE(1, 3);
      if (this._buffer.length < HEADER + length) {
        return;
      }
      const type = this._buffer[0];
      const body = this._buffer.subarray(HEADER, HEADER + length);
      this._buffer = this._buffer.subarray(HEADER + length);
      this._package(type, Buffer.from(body));
    }
  }

  _package(type, body) {
    if (type === Package.TYPE_HANDSHAKE) {
      this.handshake = JSON.parse(strdecode(body));
      const dict = (this.handshake.sys && this.handshake.sys.dict) || {};
      this._routeToCode = dict;
      this._codeToRoute = Object.fromEntries(Object.entries(dict).map(([r, c]) => [c, r]));
      this._heartbeatMs = ((this.handshake.sys && this.handshake.sys.heartbeat) || 0) * 1000;
      this._socket.write(Package.encode(Package.TYPE_HANDSHAKE_ACK));
      this.emit('handshake', this.handshake);
    } else if (type === Package.TYPE_HEARTBEAT) {
      this.emit('heartbeat');
      if (this._answerHeartbeats && this._heartbeatMs > 0) {
        this._heartbeat = setTimeout(() => {
          if (!this.closed) {
            this._socket.write(Package.encode(Package.TYPE_HEARTBEAT));
          }
        }, this._heartbeatMs);
      }
    } else if (type === Package.TYPE_DATA) {
      this._message(Message.decode(body));
    } else if (type === Package.TYPE_KICK) {
      this.emit('kick', body.length > 0 ? JSON.parse(strdecode(body)) : {});
    }
  }

  _message(message) {
    const body = JSON.parse(strdecode(message.body));
    if (message.type === Message.TYPE_RESPONSE) {
      const waiter = this._pending.get(message.id);
      this._pending.delete(message.id);
      if (waiter) {
        waiter.resolve(body);
      }
    } else if (message.type === Message.TYPE_PUSH) {
      const route = message.compressRoute ? this._codeToRoute[message.route] : message.route;
      this.emit(`push:${route}`, body);
    }
  }

  _closed() {
    this.closed = true;
    clearTimeout(this._heartbeat);
    for (const waiter of this._pending.values()) {
      waiter.reject(new Error('connection closed'));
    }
    this._pending.clear();
    this.emit('close');
  }
}

module.exports = PomeloClient;
