'use strict';
// The common configuration the game receives, its machine catalogue pointing
// at the content this server's HTTP port serves (see machineContent).
const fs = require('fs');
const path = require('path');
const {fixture} = require('./fixtures');
const {locations} = require('./machineContent');

let httpBase = null;

// "http://host:port" of the gate's HTTP side, from this run's layout.
function servedBase(run) {
  if (!httpBase) {
    const gate = JSON.parse(fs.readFileSync(path.join(run.config, 'servers.json'), 'utf8')).gate[0];
    httpBase = `http://${gate.clientHost}:${gate.httpPort}`;
  }
  return httpBase;
}

// A fresh copy; an entry without a configuration (the coming-soon picture) keeps its empty locations.
function commonConfigure(run) {
  const configure = fixture('common_configure').commonConfigure;
  const base = servedBase(run);
  configure.themes = configure.themes.map((theme) =>
    (theme.config === '' ? theme : {...theme, ...locations(base, theme.tag)}));
  return configure;
}

module.exports = {commonConfigure};
