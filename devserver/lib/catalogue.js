'use strict';
// The common configuration the game receives: the fixture's bets, share
// templates, rewards and ads positions, with the machine catalogue of the
// content (machineCatalogue) pointing at what this server's HTTP port serves
// (machineContent) and each package's version (servedMachines).
const fs = require('fs');
const path = require('path');
const {fixture} = require('./fixtures');
const {catalogueEntries} = require('./machineCatalogue');
const {locations} = require('./machineContent');
const servedMachines = require('./servedMachines');

// Without a package the version is the lowest a download needs, and the download fails.
const NO_PACKAGE_VERSION = 1;
const NOWHERE = {config: '', res_url: '', res_hd_url: ''};

let httpBase = null;

// "http://host:port" of the gate's HTTP side, from this run's layout.
function servedBase(run) {
  if (!httpBase) {
    const gate = JSON.parse(fs.readFileSync(path.join(run.config, 'servers.json'), 'utf8')).gate[0];
    httpBase = `http://${gate.clientHost}:${gate.httpPort}`;
  }
  return httpBase;
}

function themes(run) {
  const served = servedMachines.read(run);
  return catalogueEntries().map(({comingSoon, ...entry}, index) => {
    const machine = served.packages[entry.tag];
    return {opentoall: false, opentoall_left_time: 0, extra_xp: 0, ...entry, index,
      ...(comingSoon ? NOWHERE : locations(servedBase(run), entry.tag)),
      res_version: comingSoon ? 0 : (machine ? machine.version : NO_PACKAGE_VERSION)};
  });
}

// A fresh copy.
function commonConfigure(run) {
  const configure = fixture('common_configure').commonConfigure;
  configure.themes = themes(run);
  configure.all_theme_unlocked = servedMachines.read(run).allUnlocked;
  return configure;
}

module.exports = {commonConfigure, servedBase};
