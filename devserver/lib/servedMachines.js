'use strict';
// What one run serves of the machines, decided by devserver/start and kept
// in the run's layout for the gate, which sends the packages, and the
// casino, whose catalogue names their versions: whether every machine is
// open to every player, and each machine's package file and version. The
// packages come from the generated content folder (packages/<tag>.zip);
// a run started without one serves no package.
const fs = require('fs');
const path = require('path');
const {machineTags} = require('./machineCatalogue');
const {packageVersions} = require('./packageVersions');
const {writeAtomically} = require('./runFolder');

const LAYOUT_FILE = 'machines.json';
const RECORD_FILE = 'package-versions.json';

// The package file of every machine in `contentDir`; throws naming what is missing.
function packageFiles(contentDir) {
  const folder = path.resolve(contentDir, 'packages');
  if (!fs.existsSync(path.resolve(contentDir))) {
    throw new Error(`--content ${contentDir}: no such folder; it is the generated content ` +
      '(build/<dir>/content), which the build target "content" makes');
  }
  const files = new Map(machineTags().map((tag) => [tag, path.join(folder, `${tag}.zip`)]));
  const missing = [...files].filter(([, file]) => !fs.existsSync(file)).map(([tag]) => tag);
  if (missing.length > 0) {
    throw new Error(`--content ${contentDir}: no package for ${missing.join(', ')} in ${folder}; ` +
      'build the target "content" again');
  }
  return files;
}

// The run's machines: {allUnlocked, packages: {tag: {file, version}}}; the
// versions' record is kept in `dataDir`. Throws when the content is incomplete.
function decide({contentDir, allUnlocked, dataDir}) {
  const packages = {};
  if (contentDir) {
    const files = packageFiles(contentDir);
    fs.mkdirSync(dataDir, {recursive: true});
    const bytes = new Map([...files].map(([tag, file]) => [tag, fs.readFileSync(file)]));
    const versions = packageVersions(bytes, path.join(dataDir, RECORD_FILE));
    for (const [tag, file] of files) {
      packages[tag] = {file, version: versions.get(tag)};
    }
  }
  return {allUnlocked: Boolean(allUnlocked), packages};
}

function write(run, served) {
  writeAtomically(path.join(run.config, LAYOUT_FILE), `${JSON.stringify(served, null, 1)}\n`);
}

let cached = null;

function read(run) {
  if (!cached) {
    cached = JSON.parse(fs.readFileSync(path.join(run.config, LAYOUT_FILE), 'utf8'));
  }
  return cached;
}

module.exports = {decide, write, read};
