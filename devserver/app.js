'use strict';
// The development game server: master, gate (with the HTTP "gate.json"),
// connector and casino backend, each its own process. Started by
// devserver/start, which hands over the run folder in KELVO_DEVSERVER_RUN.
const fs = require('fs');
const path = require('path');
const fixes = require('./lib/frameworkFixes');
const runFolder = require('./lib/runFolder');

const runDir = process.env.KELVO_DEVSERVER_RUN;
if (!runDir) {
  console.error('devserver: start it with devserver/start --dir D');
  process.exit(2);
}
const run = runFolder.paths(runDir);

fixes.fixTcpSend();
fs.mkdirSync(run.run, {recursive: true});
// The server id is known only once the framework has read its arguments.
const boundPorts = [];
let recordBound = (port) => boundPorts.push(port);
fixes.loopbackListenWithoutDelay((port) => recordBound(port));

// The ports are chosen afresh by every start, so the layout is read from the
// run folder, where devserver/start wrote it with this run's ports.
const pomelo = require('pomelo');
const application = require('pomelo/lib/application');
const loadFromBase = application.loadConfigBaseApp;
application.loadConfigBaseApp = function loadRunLayout(key, file, reload) {
  const runFile = path.join(run.config, path.basename(file));
  if (!fs.existsSync(runFile)) {
    return loadFromBase.call(this, key, file, reload);
  }
  return this.set(key, JSON.parse(fs.readFileSync(runFile, 'utf8')));
};

const app = pomelo.createApp();
app.set('name', 'kelvo-devserver');
app.set('runFolder', run);
app.set('testRoutes', process.env.KELVO_DEVSERVER_TEST === '1');

const serverId = app.getServerId();
fs.writeFileSync(path.join(run.run, `${serverId}.pid`), String(process.pid));
recordBound = (port) => fs.appendFileSync(path.join(run.run, `${serverId}.bound`), `${port}\n`);
boundPorts.forEach(recordBound);
if (app.getServerType() !== 'master') {
  fixes.exitWithParent();
  app.event.on('start_all', () => {
    fs.writeFileSync(path.join(run.run, `${serverId}.ready`), String(process.pid));
  });
}

app.configure('development', 'gate|connector', () => {
  app.set('connectorConfig', {
    connector: pomelo.connectors.hybridconnector,
    heartbeat: Number(process.env.KELVO_DEVSERVER_HEARTBEAT) || 10,
    useDict: true,
    distinctHost: true,
  });
});

app.configure('development', 'gate', () => {
  require('./lib/gateDocument').start(app);
});

app.configure('development', 'connector', () => {
  // A player's backend stays the same for the whole session.
  app.route('casino', require('./lib/routeByPlayer'));
});

app.configure('development', 'casino', () => {
  const PlayerStore = require('./lib/PlayerStore');
  const storeKey = require('./lib/storeKey');
  app.set('playerStore', new PlayerStore(run.data));
  app.set('storeKey', storeKey.load(storeKey.keyPath()));
});

// Tests hold chosen requests unanswered (lib/holds), on whichever server handles them.
app.before(require('./lib/holds').holdFilter(app));

app.start();

// One bad message must not take the server down for every other test.
process.on('uncaughtException', (error) => {
  console.error(`devserver ${serverId}: ${error.stack || error}`);
});
