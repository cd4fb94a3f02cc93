'use strict';
// Stops the given server processes by id, and only those still running this
// server's app.js for the run folder `root` (when given); resolves once they
// are gone.
const {isOurs} = require('./runFolder');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function signal(entries, name) {
  for (const {pid} of entries) {
    try {
      process.kill(pid, name);
    } catch (error) {
      // already gone
    }
  }
}

async function waitGone(entries, ms, root) {
  const deadline = Date.now() + ms;
  let alive = entries.filter((entry) => isOurs(entry.pid, root));
  while (alive.length > 0 && Date.now() < deadline) {
    await sleep(50);
    alive = alive.filter((entry) => isOurs(entry.pid, root));
  }
  return alive;
}

// Returns the entries that were running.
async function stopAll(entries, root = null) {
  const running = entries.filter((entry) => isOurs(entry.pid, root));
  signal(running, 'SIGTERM');
  const stubborn = await waitGone(running, 5000, root);
  signal(stubborn, 'SIGKILL');
  const left = await waitGone(stubborn, 2000, root);
  if (left.length > 0) {
    throw new Error(`could not stop ${left.map((e) => `${e.id} (pid ${e.pid})`).join(', ')}`);
  }
  return running;
}

module.exports = {stopAll};
