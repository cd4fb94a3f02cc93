'use strict';
// The machines' content on the gate's HTTP port, and the catalogue that
// points the game at it, on a private server whose content folder holds
// small stand-in packages.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {randomUUID} = require('crypto');
const {start, stop, temporaryDir, login} = require('./devserverRun');
const {fixture} = require('../lib/fixtures');
const {catalogueEntries, machineTags, designPath, designsDir} = require('../lib/machineCatalogue');

const TIMEOUT = 60000;

// A content folder with a package of distinct bytes for every machine.
function contentFolder(tags = machineTags()) {
  const dir = temporaryDir();
  fs.mkdirSync(path.join(dir, 'packages'));
  for (const tag of tags) {
    fs.writeFileSync(path.join(dir, 'packages', `${tag}.zip`), `PK package of ${tag} `.repeat(100));
  }
  return dir;
}

const content = contentFolder();
const runDir = temporaryDir();
let ports;
test.before(() => { ports = start(runDir, '--content', content); });
test.after(() => stop(runDir));

function request(method, urlPath, port = ports.http) {
  return new Promise((resolve, reject) => {
    const sent = http.request({host: '127.0.0.1', port, path: urlPath, method}, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({status: response.statusCode, type: response.headers['content-type'],
        bytes: Buffer.concat(parts)}));
    });
    sent.on('error', reject);
    sent.end();
  });
}

// The common configuration of the enter-game reply and of getCommonConfigure, which must agree.
async function commonConfigure(serverPorts = ports) {
  const {client, reply} = await login(serverPorts, randomUUID());
  const again = await client.request('casino.userHandler.getCommonConfigure', {});
  await client.close();
  assert.deepEqual(again.commonConfigure, reply.commonConfigure);
  return reply.commonConfigure;
}

const versionsOf = (configure) => Object.fromEntries(configure.themes.map((theme) => [theme.tag, theme.res_version]));

test('the catalogue lists the content\'s machines in order, each pointed at this server, the coming-soon entry nowhere',
  {timeout: TIMEOUT}, async () => {
  const configure = await commonConfigure();
  const base = `http://127.0.0.1:${ports.http}/themes`;
  const entries = catalogueEntries();
  assert.deepEqual(configure.themes.map((theme) => [theme.index, theme.tag, theme.title, theme.unlocklevel]),
    entries.map((entry, index) => [index, entry.tag, entry.title, entry.unlocklevel]));
  for (const theme of configure.themes) {
    const expected = theme.tag === 'cs' ? {config: '', res_url: '', res_hd_url: ''}
      : {config: `${base}/${theme.tag}/${theme.tag}_config.json`, res_url: `${base}/${theme.tag}/${theme.tag}.zip`,
        res_hd_url: `${base}/${theme.tag}/${theme.tag}_hd.zip`};
    assert.deepEqual({config: theme.config, res_url: theme.res_url, res_hd_url: theme.res_hd_url}, expected,
      theme.tag);
    assert.equal(typeof theme.opentoall, 'boolean', theme.tag);
    assert.ok(Number.isInteger(theme.extra_xp) && Number.isInteger(theme.opentoall_left_time), theme.tag);
    assert.ok(theme.tag === 'cs' ? theme.res_version === 0 : theme.res_version > 0, theme.tag);
  }
  assert.equal(configure.all_theme_unlocked, false);
  // Everything else is the fixture's.
  const others = ({themes, all_theme_unlocked: unlocked, ...rest}) => rest;
  assert.deepEqual(others(configure), others(fixture('common_configure').commonConfigure));
});

test('every design is in the catalogue once, every machine of it has a design, unlock levels rise from 1',
  () => {
  const designs = fs.readdirSync(designsDir).filter((name) => name.endsWith('.json'))
    .map((name) => name.slice(0, -'.json'.length)).sort();
  assert.deepEqual([...machineTags()].sort(), designs);
  const levels = catalogueEntries().map((entry) => entry.unlocklevel);
  assert.equal(levels[0], 1);
  assert.ok(levels.every((level, i) => i === 0 || level > levels[i - 1]), levels.join(' '));
  assert.deepEqual(catalogueEntries().filter((entry) => entry.comingSoon).map((entry) => entry.tag), ['cs']);
});

test('a machine\'s configuration is its design, its package the content\'s file, the same for tablets',
  {timeout: TIMEOUT}, async () => {
  for (const tag of machineTags()) {
    const config = await request('GET', `/themes/${tag}/${tag}_config.json`);
    assert.equal(config.status, 200, tag);
    assert.match(config.type, /json/);
    assert.deepEqual(config.bytes, fs.readFileSync(designPath(tag)), tag);
    const file = fs.readFileSync(path.join(content, 'packages', `${tag}.zip`));
    for (const name of [`${tag}.zip`, `${tag}_hd.zip`]) {
      const archive = await request('GET', `/themes/${tag}/${name}`);
      assert.equal(archive.status, 200, name);
      assert.equal(archive.type, 'application/zip');
      assert.deepEqual(archive.bytes, file, name);
    }
  }
});

test('what is not served answers 404', {timeout: TIMEOUT}, async () => {
  const cases = [
    ['GET', '/themes/cs/cs_config.json', 'the coming-soon entry'],
    ['GET', '/themes/cs/cs.zip', 'the coming-soon entry\'s package'],
    ['GET', '/themes/atlantis/atlantis.zip', 'a machine of no catalogue'],
    ['GET', '/themes/oz/vegas.zip', 'another machine\'s file name'],
    ['GET', '/themes/oz/oz.json', 'the design under its own name'],
    ['GET', '/themes/oz/oz_config.json/more', 'a deeper path'],
    ['GET', '/themes/../lib/fixtures.js', 'a way out of the folder'],
    ['GET', '/themes/%2e%2e/oz.zip', 'an encoded way out'],
    ['GET', '/themes/..%2fmachines/oz.json', 'an encoded separator'],
    ['GET', '/themes/OZ/OZ.zip', 'a tag in capitals'],
    ['POST', '/themes/oz/oz.zip', 'another method'],
  ];
  for (const [method, urlPath, what] of cases) {
    assert.equal((await request(method, urlPath)).status, 404, what);
  }
});

test('a restart keeps the version of an unchanged package and raises that of a changed one',
  {timeout: TIMEOUT}, async () => {
  const before = versionsOf(await commonConfigure());
  stop(runDir);
  fs.appendFileSync(path.join(content, 'packages', 'vegas.zip'), 'one more picture');
  ports = start(runDir, '--content', content);
  const after = versionsOf(await commonConfigure());
  assert.ok(after.vegas > before.vegas, `${before.vegas} to ${after.vegas}`);
  assert.deepEqual({...after, vegas: 0}, {...before, vegas: 0});
  const archive = await request('GET', '/themes/vegas/vegas.zip');
  assert.deepEqual(archive.bytes, fs.readFileSync(path.join(content, 'packages', 'vegas.zip')));
});

test('--all-unlocked opens every machine; a run without --content serves no package', {timeout: TIMEOUT},
  async () => {
  for (const [args, unlocked, packages] of [[['--all-unlocked', '--content', content], true, 200],
    [[], false, 404]]) {
    const dir = temporaryDir();
    const serverPorts = start(dir, ...args);
    try {
      assert.equal((await commonConfigure(serverPorts)).all_theme_unlocked, unlocked, args.join(' '));
      assert.equal((await request('GET', '/themes/oz/oz.zip', serverPorts.http)).status, packages, args.join(' '));
      assert.equal((await request('GET', '/themes/oz/oz_config.json', serverPorts.http)).status, 200);
    } finally {
      stop(dir);
    }
  }
});

test('a content folder that is missing or lacks a package stops the start, saying what is missing', () => {
  const cases = [
    [path.join(temporaryDir(), 'nothing'), /no such folder/],
    [contentFolder(machineTags().filter((tag) => tag !== 'grich')), /no package for grich in /],
  ];
  for (const [folder, message] of cases) {
    const dir = temporaryDir();
    assert.throws(() => start(dir, '--content', folder),
      (error) => message.test(String(error.stderr)) && !fs.existsSync(path.join(dir, 'ports.json')), folder);
  }
});
