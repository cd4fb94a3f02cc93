'use strict';
// The machines' content on the gate's HTTP port, so that the game can enter
// them: "/themes/<tag>/<tag>_config.json" is the machine's design,
// content/machines/<tag>.json, and "/themes/<tag>/<tag>.zip" (and
// "<tag>_hd.zip" for tablets) its package, the file devserver/start chose
// for this run (servedMachines), read once at start-up so that the bytes sent
// are the bytes whose version the catalogue names. Anything else, and a
// machine this run has no package for, answers 404.
const fs = require('fs');
const {TAG, designPath} = require('./machineCatalogue');

const PREFIX = '/themes/';

// Where the catalogue says a machine's content is, below `base` ("http://host:port").
function locations(base, tag) {
  const folder = `${base}${PREFIX}${tag}/`;
  return {config: `${folder}${tag}_config.json`, res_url: `${folder}${tag}.zip`,
    res_hd_url: `${folder}${tag}_hd.zip`};
}

function send(response, status, type, body) {
  response.writeHead(status, {'Content-Type': type});
  response.end(body);
}

class MachineContent {
  // `packages` is the run's tag to {file}; every file is read now.
  // `held(request, response, type, body)` may hold an answer (lib/holds).
  constructor(packages, held = () => false) {
    this.held = held;
    this.packages = new Map(Object.entries(packages)
      .filter(([tag]) => TAG.test(tag))
      .map(([tag, {file}]) => [tag, fs.readFileSync(file)]));
  }

  // Serves the request when its path is under "/themes/"; false otherwise.
  handle(request, response) {
    const urlPath = request.url.split('?')[0];
    if (request.method !== 'GET' || !urlPath.startsWith(PREFIX)) {
      return false;
    }
    const [tag, file, ...rest] = urlPath.slice(PREFIX.length).split('/');
    const body = TAG.test(tag) && rest.length === 0 ? this.content(tag, file) : null;
    if (!body) {
      send(response, 404, 'text/plain', `no machine content at ${urlPath}\n`);
      return true;
    }
    if (!this.held(request, response, body.type, body.bytes)) {
      send(response, 200, body.type, body.bytes);
    }
    return true;
  }

  // The bytes of `file` of the machine `tag`, with their type, or null.
  content(tag, file) {
    if (file === `${tag}_config.json`) {
      const document = designPath(tag);
      return fs.existsSync(document) ? {type: 'application/json', bytes: fs.readFileSync(document)} : null;
    }
    if (file === `${tag}.zip` || file === `${tag}_hd.zip`) {
      const archive = this.packages.get(tag);
      return archive ? {type: 'application/zip', bytes: archive} : null;
    }
    return null;
  }
}

module.exports = {MachineContent, locations};
