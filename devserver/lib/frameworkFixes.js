'use strict';
// What the framework needs on this machine, applied from the application
// before the framework starts; nothing under node_modules is changed.
const net = require('net');
const util = require('util');

const LOOPBACK = '127.0.0.1';
// What the log keeps of the bytes of a packet, and of one line.
const LOGGED_BYTES = 32;
const LOGGED_CHARACTERS = 1000;

function describeBytes(bytes) {
  const shown = bytes.subarray(0, LOGGED_BYTES).toString('hex');
  return bytes.length <= LOGGED_BYTES ? `<${bytes.length} bytes ${shown}>`
    : `<${bytes.length} bytes ${shown}... and ${bytes.length - LOGGED_BYTES} more>`;
}

// The framework logs a bad packet whole, each byte a number, so a client
// could fill the disk through the log: its loggers are made to log a short
// prefix of any bytes and of any line, with a count of the rest. To reach
// every logger, this runs before any framework module is loaded.
function shortenFrameworkLogs() {
  const loggers = require('pomelo-logger');
  const getLogger = loggers.getLogger;
  loggers.getLogger = function getShortLogger(...names) {
    const logger = getLogger.apply(this, names);
    for (const level of ['log', 'debug', 'info', 'warn', 'error', 'trace', 'fatal']) {
      const write = logger[level];
      logger[level] = (...args) => {
        const line = util.format(...args.map((arg) => (Buffer.isBuffer(arg) ? describeBytes(arg) : arg)));
        write.call(logger, line.length <= LOGGED_CHARACTERS ? line
          : `${line.slice(0, LOGGED_CHARACTERS)}... (${line.length - LOGGED_CHARACTERS} more characters)`);
      };
    }
    return logger;
  };
}

// The raw-TCP socket wrapper passes {binary: true} as an encoding, which
// current Node rejects, so no raw-TCP client would get its handshake answer.
function fixTcpSend() {
  const TcpSocket = require('pomelo/lib/connectors/hybrid/tcpsocket');
  TcpSocket.prototype.send = function send(message, encoding, callback) {
    this._socket.write(message, typeof callback === 'function' ? callback : undefined);
  };
}

// The framework's listeners (RPC acceptor, master console, client ports) give
// only a port and would bind every interface: bind them to loopback.
function isPortOnly(args) {
  const first = args[0];
  if (typeof first === 'number' || (typeof first === 'string' && /^\d+$/.test(first))) {
    return typeof args[1] !== 'string';
  }
  return first !== null && typeof first === 'object' && 'port' in first && !first.host
    && !first.path;
}

// Nagle's algorithm with delayed acknowledgements costs the RPC links between
// connector and backends about 90 ms a round trip; every link here is small
// request/reply traffic, so both ends of every TCP socket turn it off.
// Every port this process really binds is handed to `onBound`, so that the
// start script never takes another program's listener on a chosen port for
// ours; a port already taken ends the process, which cannot serve without it.
function loopbackListenWithoutDelay(onBound) {
  const listen = net.Server.prototype.listen;
  net.Server.prototype.listen = function loopbackListen(...args) {
    if (isPortOnly(args)) {
      if (typeof args[0] === 'object') {
        args[0] = {...args[0], host: LOOPBACK};
      } else {
        args.splice(1, 0, LOOPBACK);
      }
    }
    this.on('connection', (socket) => socket.setNoDelay(true));
    this.once('listening', () => onBound(this.address().port));
    this.once('error', (error) => {
      if (error.code === 'EADDRINUSE') {
        console.error(`devserver: ${error.message}`);
        process.exit(3);
      }
    });
    return listen.apply(this, args);
  };

  const connect = net.Socket.prototype.connect;
  net.Socket.prototype.connect = function connectWithoutDelay(...args) {
    this.once('connect', () => this.setNoDelay(true));
    return connect.apply(this, args);
  };
}

// A server process whose master was killed would be left orphaned, writing to
// a closed pipe for ever: leave as soon as the pipe breaks or the parent goes.
function exitWithParent() {
  const leaveOnBrokenPipe = (error) => {
    if (error && error.code === 'EPIPE') {
      process.exit(0);
    }
  };
  process.stdout.on('error', leaveOnBrokenPipe);
  process.stderr.on('error', leaveOnBrokenPipe);
  const parent = process.ppid;
  setInterval(() => {
    if (process.ppid !== parent) {
      process.exit(0);
    }
  }, 500).unref();
}

module.exports = {shortenFrameworkLogs, fixTcpSend, loopbackListenWithoutDelay, exitWithParent, LOOPBACK};
