'use strict';
// Loaded into the dev server by bench_pomelo (NODE_OPTIONS=--require), it
// times the server's own part of every request in the connector: from the
// request's first bytes to the write of its reply, which takes in the
// backend call and the store. When a client's connection closes, one line
// {"client": handshake type, "requests": n, "serverSeconds": total} is
// appended to the file KELVO_CONNECTOR_TIMING names. Other processes, and
// the connector's links to its backends, are left alone.
const fs = require('fs');
const net = require('net');

const PACKAGE_HANDSHAKE = 1;
const PACKAGE_DATA = 4;
const HEADER_BYTES = 4;

const out = process.env.KELVO_CONNECTOR_TIMING;
if (out && process.argv.some((arg) => arg.includes('connector-server'))) {
  // The types of the whole packages a chunk starts with.
  const packageTypes = (chunk) => {
    const types = [];
    for (let at = 0; at + HEADER_BYTES <= chunk.length; at += HEADER_BYTES + chunk.readUIntBE(at + 1, 3)) {
      types.push(chunk[at]);
    }
    return types;
  };
  const clientOf = (handshake) => {
    try {
      return JSON.parse(handshake.subarray(HEADER_BYTES).toString()).sys.type;
    } catch (error) {
      return '?';
    }
  };

  const emit = net.Socket.prototype.emit;
  net.Socket.prototype.emit = function timedEmit(event, chunk, ...rest) {
    if (event === 'data' && Buffer.isBuffer(chunk)) {
      if (this._timing === undefined) {
        // A client's first package is its handshake; a backend link's is not.
        this._timing = chunk[0] === PACKAGE_HANDSHAKE ? {client: clientOf(chunk), requests: 0, server: 0n, since: null}
          : null;
        if (this._timing) {
          this.once('close', () => {
            const {client, requests, server} = this._timing;
            fs.appendFileSync(out, `${JSON.stringify({client, requests, serverSeconds: Number(server) / 1e9})}\n`);
          });
        }
      }
      if (this._timing && this._timing.since === null && packageTypes(chunk).includes(PACKAGE_DATA)) {
        this._timing.since = process.hrtime.bigint();
      }
    }
    return emit.call(this, event, chunk, ...rest);
  };

  const write = net.Socket.prototype.write;
  net.Socket.prototype.write = function timedWrite(data, ...rest) {
    const timing = this._timing;
    if (timing && timing.since !== null && Buffer.isBuffer(data) && data[0] === PACKAGE_DATA) {
      timing.server += process.hrtime.bigint() - timing.since;
      timing.since = null;
      timing.requests += 1;
    }
    return write.call(this, data, ...rest);
  };
}
