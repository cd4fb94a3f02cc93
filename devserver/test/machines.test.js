'use strict';
// The machines' content on the gate's HTTP port, and the catalogue that
// points the game at it.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {randomUUID} = require('crypto');
const {testServer, login, devserverDir} = require('./devserverRun');
const {fixture, fixturesDir} = require('../lib/fixtures');
const {filesBelow} = require('../lib/zipArchive');
const {crc32} = require('../lib/pngPicture');

const TIMEOUT = 15000;
const SERVED = ['oz', 'vegas', 'ocean'];
// The game takes a smaller download for a failed one.
const MIN_PACKAGE_BYTES = 1000;

let server;
test.before(() => { server = testServer(); });
test.after(() => server.stop());

function request(method, urlPath) {
  return new Promise((resolve, reject) => {
    const sent = http.request({host: '127.0.0.1', port: server.ports.http, path: urlPath, method}, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({status: response.statusCode, type: response.headers['content-type'],
        bytes: Buffer.concat(parts)}));
    });
    sent.on('error', reject);
    sent.end();
  });
}

// The entries of a zip archive whose entries are stored: name to bytes, with their CRC checked.
function zipEntries(archive) {
  const end = archive.length - 22;
  assert.equal(archive.readUInt32LE(end), 0x06054b50, 'end of central directory');
  const entries = new Map();
  let at = archive.readUInt32LE(end + 16);
  for (let i = 0; i < archive.readUInt16LE(end + 10); i++) {
    assert.equal(archive.readUInt32LE(at), 0x02014b50, 'central directory record');
    assert.equal(archive.readUInt16LE(at + 10), 0, 'stored');
    const size = archive.readUInt32LE(at + 20);
    const nameLength = archive.readUInt16LE(at + 28);
    const name = archive.toString('utf8', at + 46, at + 46 + nameLength);
    const local = archive.readUInt32LE(at + 42);
    assert.equal(archive.readUInt32LE(local), 0x04034b50, 'local header');
    const data = local + 30 + archive.readUInt16LE(local + 26) + archive.readUInt16LE(local + 28);
    const bytes = archive.subarray(data, data + size);
    assert.equal(crc32(bytes), archive.readUInt32LE(at + 16), name);
    entries.set(name, bytes);
    at += 46 + nameLength + archive.readUInt16LE(at + 30) + archive.readUInt16LE(at + 32);
  }
  return entries;
}

// A catalogue entry without the three locations.
const withoutLocations = ({config, res_url: resUrl, res_hd_url: resHdUrl, ...rest}) => rest;

test('the catalogue points every machine at this server and the coming-soon entry nowhere',
  {timeout: TIMEOUT}, async () => {
  const {client, reply} = await login(server.ports, randomUUID());
  const again = await client.request('casino.userHandler.getCommonConfigure', {});
  await client.close();
  const base = `http://127.0.0.1:${server.ports.http}/themes`;
  const original = fixture('common_configure').commonConfigure;
  for (const configure of [reply.commonConfigure, again.commonConfigure]) {
    assert.deepEqual({...configure, themes: configure.themes.map(withoutLocations)},
      {...original, themes: original.themes.map(withoutLocations)});
    for (const theme of configure.themes) {
      const expected = theme.tag === 'cs' ? {config: '', res_url: '', res_hd_url: ''}
        : {config: `${base}/${theme.tag}/${theme.tag}_config.json`, res_url: `${base}/${theme.tag}/${theme.tag}.zip`,
          res_hd_url: `${base}/${theme.tag}/${theme.tag}_hd.zip`};
      assert.deepEqual({config: theme.config, res_url: theme.res_url, res_hd_url: theme.res_hd_url}, expected,
        theme.tag);
    }
  }
});

test('a machine\'s configuration is its fixture document', {timeout: TIMEOUT}, async () => {
  for (const tag of SERVED) {
    const reply = await request('GET', `/themes/${tag}/${tag}_config.json`);
    assert.equal(reply.status, 200, tag);
    assert.match(reply.type, /json/);
    assert.deepEqual(JSON.parse(reply.bytes.toString('utf8')),
      JSON.parse(fs.readFileSync(path.join(fixturesDir, 'machines', `${tag}.json`), 'utf8')), tag);
  }
});

test('a machine\'s package holds every file of its folder, the same for tablets', {timeout: TIMEOUT}, async () => {
  for (const tag of SERVED) {
    const phone = await request('GET', `/themes/${tag}/${tag}.zip`);
    const tablet = await request('GET', `/themes/${tag}/${tag}_hd.zip`);
    assert.equal(phone.status, 200, tag);
    assert.equal(phone.type, 'application/zip');
    assert.ok(phone.bytes.length >= MIN_PACKAGE_BYTES, `${tag}: ${phone.bytes.length} bytes`);
    assert.deepEqual(tablet.bytes, phone.bytes, tag);
    const folder = path.join(devserverDir, 'packages', tag);
    const entries = zipEntries(phone.bytes);
    assert.deepEqual([...entries.keys()], filesBelow(folder), tag);
    for (const [name, bytes] of entries) {
      assert.deepEqual(bytes, fs.readFileSync(path.join(folder, name)), `${tag}/${name}`);
    }
  }
});

test('what is not served answers 404', {timeout: TIMEOUT}, async () => {
  const cases = [
    ['GET', '/themes/fruit/fruit_config.json', 'a machine without a configuration yet'],
    ['GET', '/themes/fruit/fruit.zip', 'a machine without a package yet'],
    ['GET', '/themes/oz/vegas.zip', 'another machine\'s file name'],
    ['GET', '/themes/oz/about.txt', 'a file of the package folder'],
    ['GET', '/themes/oz/oz_config.json/more', 'a deeper path'],
    ['GET', '/themes/../lib/fixtures.js', 'a way out of the folder'],
    ['GET', '/themes/%2e%2e/oz.zip', 'an encoded way out'],
    ['GET', '/themes/OZ/OZ.zip', 'a tag in capitals'],
    ['POST', '/themes/oz/oz.zip', 'another method'],
  ];
  for (const [method, urlPath, what] of cases) {
    assert.equal((await request(method, urlPath)).status, 404, what);
  }
});
