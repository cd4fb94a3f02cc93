'use strict';
// The machines the dev server serves on its HTTP port, so that the game can
// enter them: a machine's configuration is its document in
// tests/fixtures/machines/<tag>.json, its package a zip made at start-up from
// the folder devserver/packages/<tag>/. A machine with neither answers 404
// until its content is made.
const fs = require('fs');
const path = require('path');
const {fixturesDir} = require('./fixtures');
const {zipFolder} = require('./zipArchive');

const CONFIGURATIONS = path.join(fixturesDir, 'machines');
const PACKAGES = path.resolve(__dirname, '..', 'packages');
const PREFIX = '/themes/';
// A tag names one file and one folder, never a path.
const TAG = /^[a-z0-9_]+$/;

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
  // Zips every package folder now, so a download never waits for it.
  constructor(configurations = CONFIGURATIONS, packages = PACKAGES) {
    this.configurations = configurations;
    this.packages = new Map();
    if (fs.existsSync(packages)) {
      for (const entry of fs.readdirSync(packages, {withFileTypes: true})) {
        if (entry.isDirectory() && TAG.test(entry.name)) {
          this.packages.set(entry.name, zipFolder(path.join(packages, entry.name)));
        }
      }
    }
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
    send(response, 200, body.type, body.bytes);
    return true;
  }

  // The bytes of `file` of the machine `tag`, with their type, or null.
  content(tag, file) {
    if (file === `${tag}_config.json`) {
      const document = path.join(this.configurations, `${tag}.json`);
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
