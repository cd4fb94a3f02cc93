'use strict';
// The HTTP side of the gate: "gate.json" tells the client where the gate is;
// the social network's stand-in, the machines' content and the ads'
// pictures share the port.
const http = require('http');
const adPictures = require('./adPictures');
const {LOOPBACK} = require('./frameworkFixes');
const {GraphStandIn} = require('./graphStandIn');
const {holdHttp} = require('./holds');
const {MachineContent} = require('./machineContent');
const servedMachines = require('./servedMachines');

function start(app) {
  const gate = app.getCurServer();
  const document = JSON.stringify({host: gate.clientHost, port: Number(gate.clientPort)});
  const graph = new GraphStandIn();
  const machines = new MachineContent(servedMachines.read(app.get('runFolder')).packages,
    (request, response, type, body) => holdHttp(app, request, response, type, body));
  const server = http.createServer((request, response) => {
    if (graph.handle(request, response) || machines.handle(request, response) || adPictures.handle(request, response)) {
      return;
    }
    if (request.method === 'GET' && request.url.split('?')[0] === '/gate.json') {
      if (holdHttp(app, request, response, 'application/json', Buffer.from(document))) {
        return;
      }
      response.writeHead(200, {'Content-Type': 'application/json'});
      response.end(document);
      return;
    }
    response.writeHead(404, {'Content-Type': 'text/plain'});
    response.end('served here: /gate.json, /graph/, /themes/ and /ads/\n');
  });
  server.on('error', (error) => {
    console.error(`devserver gate.json on port ${gate.httpPort}: ${error.message}`);
    process.exit(1);
  });
  server.listen(Number(gate.httpPort), LOOPBACK);
  return server;
}

module.exports = {start};
