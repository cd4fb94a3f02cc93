'use strict';
// The run folder D of one server run: its layout with the ports of this run,
// the process ids, the log and the player store.
const fs = require('fs');
const path = require('path');

const devserverDir = path.resolve(__dirname, '..');
const appScript = path.join(devserverDir, 'app.js');

function defaultDir() {
  return path.join(devserverDir, '..', '.devserver');
}

function paths(dir) {
  const root = path.resolve(dir);
  return {
    root,
    config: path.join(root, 'config'),
    run: path.join(root, 'run'),
    data: path.join(root, 'data'),
    log: path.join(root, 'server.log'),
    ports: path.join(root, 'ports.json'),
    pids: path.join(root, 'pids'),
  };
}

// Readers never see half a file: write beside it, then rename.
function writeAtomically(file, text) {
  const temporary = `${file}.${process.pid}.tmp`;
  fs.writeFileSync(temporary, text);
  fs.renameSync(temporary, file);
}

// D/pids holds one "pid server-id" line per process.
function readPids(dir) {
  let text;
  try {
    text = fs.readFileSync(paths(dir).pids, 'utf8');
  } catch (error) {
    return [];
  }
  return text.split('\n').filter(Boolean).map((line) => {
    const [pid, id] = line.split(' ');
    return {pid: Number(pid), id};
  }).filter((entry) => Number.isInteger(entry.pid) && entry.pid > 0);
}

function writePids(dir, entries) {
  writeAtomically(paths(dir).pids, entries.map((e) => `${e.pid} ${e.id}\n`).join(''));
}

// A process counts as ours only while it still runs this server's app.js,
// and, given the run folder `root`, for that run (every server process has
// it as KELVO_DEVSERVER_RUN), so that a stale pid recycled by another
// program, or by the server of another run folder, is never signalled.
function isOurs(pid, root = null) {
  try {
    const state = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1] || '';
    if (state.startsWith('Z')) {
      return false;
    }
    if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').includes(appScript)) {
      return false;
    }
    return root === null || fs.readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0')
      .includes(`KELVO_DEVSERVER_RUN=${path.resolve(root)}`);
  } catch (error) {
    return false;
  }
}

module.exports = {devserverDir, appScript, defaultDir, paths, writeAtomically, readPids, writePids, isOurs};
