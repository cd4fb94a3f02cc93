#!/usr/bin/env node
'use strict';
// tools/soak/soak.js --build DIR [--spins N] [--machines TAG,TAG] [--server-kills N]
//                    [--game-kills N] [--seed N] [--keep]
//
// The automatic player across several machines against a failing server:
// the desktop program of the build DIR plays N spins in all (a run per
// machine, in turn), while the dev server is killed with SIGKILL and started
// again on its data folder, and the game itself is killed with SIGKILL and
// started again on its own, each at random moments (seeded; the seed is
// printed). After each disturbance the game must show the connection-lost
// dialog and reconnect through it, or come back by itself, and play goes on.
// Checked: after every start and at the end the coins the game shows are the
// server's stored coins; the coin ledger's changes add up to the change of
// the stored balance; the server recorded no more spin reports than the game
// sent and no fewer than it saw accepted; the writable folder's files are
// whole after every kill; no sanitizer finding; no process left behind.
// Prints one summary line and exits 0 when every check held, 1 otherwise.
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {parseArgs} = require('util');
const checks = require('./soakChecks');

const repository = path.resolve(__dirname, '..', '..');
const devserver = path.join(repository, 'devserver');
const Database = require(path.join(devserver, 'node_modules', 'better-sqlite3'));

// Every wait has a bound in wall time: a guard against a hang, never a goal.
const RUN_GUARD_MS = 20 * 60 * 1000;
const RECONNECT_GUARD_MS = 120 * 1000;
const SERVER_DOWN_MS = [500, 4000];
// The JVM handles its own SIGSEGVs, and LeakSanitizer would report its allocations.
const SANITIZER_OPTIONS = 'handle_segv=0:allow_user_segv_handler=1:detect_leaks=0';
// The automatic player's line as each spin starts.
const SPIN_LINE = /\[autoplay\] spin \d+ of/g;

function options() {
  const {values} = parseArgs({options: {
    build: {type: 'string'}, spins: {type: 'string', default: '300'},
    machines: {type: 'string', default: 'oz,vegas,ocean'}, 'server-kills': {type: 'string', default: '3'},
    'game-kills': {type: 'string', default: '3'}, seed: {type: 'string'}, keep: {type: 'boolean'},
  }});
  if (!values.build) {
    throw new Error('--build DIR is needed: the build whose desktop program and content the soak runs');
  }
  const whole = (name) => {
    const value = Number(values[name]);
    if (!Number.isInteger(value) || value < 0) {
      throw new Error(`--${name} wants a whole number, not "${values[name]}"`);
    }
    return value;
  };
  return {build: path.resolve(values.build), spins: whole('spins'), machines: values.machines.split(','),
    serverKills: whole('server-kills'), gameKills: whole('game-kills'),
    seed: values.seed === undefined ? Date.now() % 1000000 : whole('seed'), keep: Boolean(values.keep)};
}

// A small seeded generator, so that a run can be played again.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Server {
  constructor(dir, content) {
    this.dir = dir;
    this.content = content;
  }

  start() {
    execFileSync(path.join(devserver, 'start'), ['--dir', this.dir, '--content', this.content,
      '--all-unlocked', '--heartbeat', '1'], {stdio: 'pipe'});
    return JSON.parse(fs.readFileSync(path.join(this.dir, 'ports.json'), 'utf8'));
  }

  pids() {
    return fs.readFileSync(path.join(this.dir, 'pids'), 'utf8').split('\n').filter(Boolean)
      .map((line) => Number(line.split(' ')[0]));
  }

  // As a crash ends it: every process at once, nothing of its own runs.
  kill() {
    for (const pid of this.pids()) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch (error) {
        // gone already
      }
    }
  }

  stop() {
    execFileSync(path.join(devserver, 'stop'), ['--dir', this.dir], {stdio: 'pipe'});
  }

  // The player's record and coin ledger, read beside the running server.
  player(deviceId) {
    const db = new Database(path.join(this.dir, 'data', 'players.sqlite'), {readonly: true, fileMustExist: true});
    try {
      const row = db.prepare('SELECT record FROM players WHERE device_id = ?').get(deviceId);
      const ledger = db.prepare('SELECT route, change, balance FROM coin_ledger WHERE device_id = ? ORDER BY id')
        .all(deviceId);
      return {coins: row ? JSON.parse(row.record).coins : null, ledger};
    } finally {
      db.close();
    }
  }
}

// One start of the desktop program on one machine, its output kept whole.
class GameRun {
  constructor(program, args, logFile) {
    this.output = '';
    this.log = fs.createWriteStream(logFile);
    this.child = spawn(program, args, {env: {...process.env, ASAN_OPTIONS: SANITIZER_OPTIONS},
      stdio: ['ignore', 'pipe', 'pipe']});
    this.ended = new Promise((resolve) => this.child.on('exit', (code, signal) => resolve({code, signal})));
    for (const stream of [this.child.stdout, this.child.stderr]) {
      stream.on('data', (data) => {
        this.output += data.toString();
        this.log.write(data);
      });
    }
  }

  count(pattern) {
    return (this.output.match(pattern) || []).length;
  }

  kill() {
    this.child.kill('SIGKILL');
  }
}

async function soak(opts) {
  const next = random(opts.seed);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvo-soak-'));
  const data = path.join(work, 'game');
  fs.mkdirSync(data);
  const server = new Server(path.join(work, 'server'), path.join(opts.build, 'content'));
  const program = path.join(opts.build, 'desktop', 'kelvo-slots');
  const failures = [];
  const figures = {spins: 0, serverKills: 0, gameKills: 0, recoveries: 0, coinsShown: null, coinsStored: null,
    sent: 0, accepted: 0};
  // The spin counts at which each disturbance comes, in order.
  const moments = [...Array(opts.serverKills).fill('server'), ...Array(opts.gameKills).fill('game')]
    .map((kind) => ({kind, at: 1 + Math.floor(next() * Math.max(1, opts.spins - 2))}))
    .sort((a, b) => a.at - b.at);
  let ports = server.start();
  const serverPids = new Set(server.pids());
  let deviceId = null;
  let afterKill = false;
  const shownAtLogins = [];
  const runs = [];

  try {
    for (let machine = 0; figures.spins < opts.spins; machine = (machine + 1) % opts.machines.length) {
      const tag = opts.machines[machine];
      const wanted = Math.min(opts.spins - figures.spins,
        Math.ceil(opts.spins / opts.machines.length));
      let left = wanted;
      while (left > 0) {
        const run = new GameRun(program, ['--headless', '--autoplay', String(left), '--machine', tag, '--data', data,
          '--server', `http://127.0.0.1:${ports.http}/gate.json`], path.join(work, `run-${runs.length + 1}.log`));
        runs.push(run);
        const result = await play(run, {server, moments, figures, next, failures, spinsBefore: figures.spins,
          restart: () => {
            ports = server.start();
            server.pids().forEach((pid) => serverPids.add(pid));
          }});
        const spun = run.count(SPIN_LINE);
        figures.spins += spun;
        left -= spun;
        figures.sent += run.count(/report \d+ sent/g);
        figures.accepted += run.count(/report accepted/g);
        // The first lobby of a run follows its login; a later one may follow a spin.
        const lobby = [...run.output.matchAll(/\[lobby\] Player (\S+)\s+Level \d+\s+Coins ([\d,]+)/g)];
        if (lobby.length > 0) {
          deviceId = lobby[0][1];
          shownAtLogins.push(Number(lobby[0][2].replace(/,/g, '')));
        }
        if (afterKill) {
          // The game started again after a kill comes back to the lobby and plays on.
          if (lobby.length > 0) {
            figures.recoveries += 1;
          } else {
            failures.push(`run ${runs.length}, started again after a kill, never reached the lobby`);
          }
        }
        afterKill = Boolean(result.killed);
        failures.push(...checks.sanitizerFindings(run.output, runs.length));
        if (result.killed) {
          failures.push(...checks.brokenFiles(data));
          if (failures.length > 0) {
            break;
          }
          continue;
        }
        const report = checks.jsonReport(run.output);
        if (!report) {
          failures.push(`run ${runs.length} (${tag}) ended (${JSON.stringify(result.exit)}) without its report`);
          break;
        }
        figures.coinsShown = report.coinsShown;
        if (spun === 0) {
          failures.push(`run ${runs.length} (${tag}) made no spin`);
        }
        if (failures.length > 0) {
          break;
        }
      }
      if (failures.length > 0) {
        break;
      }
    }
  } finally {
    const stored = deviceId ? server.player(deviceId) : {coins: null, ledger: []};
    server.stop();
    figures.coinsStored = stored.coins;
    if (!deviceId) {
      failures.push('the game never reached the lobby');
    } else {
      failures.push(...checks.ledgerFindings(stored, shownAtLogins, figures));
    }
    failures.push(...checks.processesLeft(runs.map((run) => run.child.pid), [...serverPids], server.dir));
    figures.runs = runs.length;
    if (!opts.keep && failures.length === 0) {
      fs.rmSync(work, {recursive: true, force: true});
    } else {
      figures.folder = work;
    }
  }
  return {figures, failures};
}

// Plays one run to its end, bringing the disturbances due meanwhile.
// Resolves to {killed} when this run was killed, else to {exit}.
async function play(run, {server, moments, figures, next, failures, spinsBefore, restart}) {
  const deadline = Date.now() + RUN_GUARD_MS;
  let exit = null;
  run.ended.then((value) => { exit = value; });
  while (exit === null) {
    if (Date.now() > deadline) {
      run.kill();
      failures.push('a run went past its guard');
      return {killed: true};
    }
    const spun = spinsBefore + run.count(SPIN_LINE);
    if (moments.length > 0 && spun >= moments[0].at) {
      const {kind} = moments.shift();
      await sleep(Math.floor(next() * 1500));
      if (exit !== null) {
        moments.unshift({kind, at: spun});
        break;
      }
      if (kind === 'game') {
        run.kill();
        await run.ended;
        figures.gameKills += 1;
        return {killed: true};
      }
      const lost = run.count(/the connection was lost: reconnecting/g);
      server.kill();
      figures.serverKills += 1;
      await sleep(SERVER_DOWN_MS[0] + Math.floor(next() * (SERVER_DOWN_MS[1] - SERVER_DOWN_MS[0])));
      restart();
      const guard = Date.now() + RECONNECT_GUARD_MS;
      while (exit === null && run.count(/the connection was lost: reconnecting/g) === lost && Date.now() < guard) {
        await sleep(100);
      }
      if (run.count(/the connection was lost: reconnecting/g) > lost) {
        figures.recoveries += 1;
      } else if (exit === null) {
        failures.push(`no connection-lost dialog was answered within ${RECONNECT_GUARD_MS / 1000} s of a server kill`);
      }
    }
    await sleep(100);
  }
  await run.ended;
  return {exit};
}

async function main() {
  let opts;
  try {
    opts = options();
  } catch (error) {
    console.error(`soak: ${error.message}`);
    process.exit(2);
  }
  console.log(`soak: seed ${opts.seed}, ${opts.spins} spins on ${opts.machines.join(', ')}, ` +
    `${opts.serverKills} server kills, ${opts.gameKills} game kills`);
  const {figures, failures} = await soak(opts);
  for (const failure of failures) {
    console.log(`soak: FAILED: ${failure}`);
  }
  console.log(`soak: spins ${figures.spins}, disturbances ${figures.serverKills + figures.gameKills} ` +
    `(server ${figures.serverKills}, game ${figures.gameKills}), recoveries ${figures.recoveries}, ` +
    `runs ${figures.runs}, reports sent ${figures.sent}, accepted ${figures.accepted}, ` +
    `recorded ${figures.recorded === undefined ? '?' : figures.recorded}, ` +
    `coins shown ${figures.coinsShown}, coins stored ${figures.coinsStored}` +
    (figures.folder ? `, files in ${figures.folder}` : ''));
  process.exit(failures.length === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(`soak: ${error.stack || error}`);
  process.exit(1);
});
