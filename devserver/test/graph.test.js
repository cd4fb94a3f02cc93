'use strict';
// The social network's stand-in on the gate's HTTP port, as the game's Java
// side calls it. These tests sign in as 100005, whom the game's tests leave alone.
const test = require('node:test');
const assert = require('node:assert/strict');
const http = require('http');
const zlib = require('zlib');
const {testServer} = require('./devserverRun');
const {crc32} = require('../lib/pngPicture');

const TIMEOUT = 15000;
const ME = '100005';

let server;
test.before(() => { server = testServer(); });
test.after(() => server.stop());

function call(method, urlPath, form) {
  return new Promise((resolve, reject) => {
    const body = form === undefined ? null : new URLSearchParams(form).toString();
    const headers = body === null ? {} : {'Content-Type': 'application/x-www-form-urlencoded'};
    const request = http.request({host: '127.0.0.1', port: server.ports.http, path: urlPath, method, headers},
      (response) => {
        const parts = [];
        response.on('data', (part) => parts.push(part));
        response.on('end', () => {
          const bytes = Buffer.concat(parts);
          const json = /json/.test(response.headers['content-type']) ? JSON.parse(bytes.toString('utf8')) : null;
          resolve({status: response.statusCode, bytes, json});
        });
      });
    request.on('error', reject);
    request.end(body === null ? undefined : body);
  });
}

const get = (path) => call('GET', path);
const token = (path, who = ME) => `${path}${path.includes('?') ? '&' : '?'}access_token=${who}`;

test('"me" answers the person of the token; without a known token every Graph path is refused',
  {timeout: TIMEOUT}, async () => {
  const me = await get(token('/graph/me'));
  assert.equal(me.status, 200);
  assert.deepEqual(me.json, {id: ME, name: 'Petra Lund', first_name: 'Petra', last_name: 'Lund',
    email: 'petra@example.test'});
  for (const path of ['/graph/me', token('/graph/me', '999999'), token('/graph/me', ''), '/graph/me/friends']) {
    const refused = await get(path);
    assert.equal(refused.status, 401, path);
    assert.equal(refused.json.error.code, 190, path);
  }
});

test('friends carry the fields asked for and never an e-mail address', {timeout: TIMEOUT}, async () => {
  const friends = await get(token('/graph/me/friends?fields=id,name,installed,email', '100001'));
  assert.equal(friends.status, 200);
  assert.deepEqual(friends.json.data, [
    {id: '100002', name: 'Tomas Reel', installed: true},
    {id: '100003', name: 'Lina Spin', installed: true},
    {id: '100004', name: 'Oskar Bell', installed: false},
  ]);
});

test('a posted score is the one "me/scores" reads and joins the app\'s scores in order', {timeout: TIMEOUT},
  async () => {
  assert.deepEqual((await get(token('/graph/me/scores'))).json, {data: []});
  assert.deepEqual((await call('POST', '/graph/me/scores', {score: '3100', access_token: ME})).json,
    {success: true});
  const mine = await get(token('/graph/me/scores'));
  assert.deepEqual(mine.json.data.map((entry) => [entry.user.id, entry.score]), [[ME, 3100]]);
  const all = await get(token('/graph/700100200/scores'));
  assert.deepEqual(all.json.data.map((entry) => [entry.user.id, entry.score]),
    [['100002', 5200], [ME, 3100], ['100003', 800]]);
  assert.equal((await get(token('/graph/700100201/scores'))).status, 404, 'another application');
});

test('a score that is not a whole number is refused and leaves the stored one', {timeout: TIMEOUT}, async () => {
  for (const score of ['', '-5', '12.5', 'ten', '99999999999999999999']) {
    const refused = await call('POST', '/graph/me/scores', {score, access_token: ME});
    assert.equal(refused.status, 400, `score "${score}"`);
  }
  assert.equal((await call('POST', '/graph/me/scores', {access_token: ME})).status, 400, 'no score');
  assert.equal((await get(token('/graph/me/scores'))).json.data[0].score, 3100);
});

test('app requests are listed with their data text and deleted only by their recipient', {timeout: TIMEOUT},
  async () => {
  const listed = await get(token('/graph/me/apprequests?fields=action_type,application,from,to,message,data'));
  assert.deepEqual(listed.json.data.map((r) => [r.id, r.from.id, r.to.id, r.data]), [
    ['600003_100005', '100002', ME, '{"_t":10000}'],
    ['600004_100005', '100003', ME, 'not json'],
  ]);
  assert.equal((await call('DELETE', token('/graph/600001_100001'))).status, 404, 'addressed to someone else');
  assert.deepEqual((await call('DELETE', token('/graph/600003_100005'))).json, {success: true});
  assert.equal((await call('DELETE', token('/graph/600003_100005'))).status, 404, 'already deleted');
  const left = await get(token('/graph/me/apprequests'));
  assert.deepEqual(left.json.data.map((r) => r.id), ['600004_100005']);
});

function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  let offset = 8;
  let size = null;
  let pixels = Buffer.alloc(0);
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('ascii', offset + 4, offset + 8);
    const data = bytes.subarray(offset + 8, offset + 8 + length);
    assert.equal(bytes.readUInt32BE(offset + 8 + length), crc32(bytes.subarray(offset + 4, offset + 8 + length)),
      `crc of ${type}`);
    if (type === 'IHDR') {
      size = [data.readUInt32BE(0), data.readUInt32BE(4)];
    } else if (type === 'IDAT') {
      pixels = Buffer.concat([pixels, data]);
    }
    offset += 12 + length;
  }
  assert.equal(zlib.inflateSync(pixels).length, size[1] * (1 + size[0] * 3));
  return size;
}

test('pictures are PNGs of the size asked for, capped, for known people only', {timeout: TIMEOUT}, async () => {
  const cases = [
    ['/graph/100002/picture?width=128&height=128', [128, 128]],
    ['/graph/100002/picture?width=20&height=30', [20, 30]],
    ['/graph/100002/picture', [50, 50]],
    ['/graph/100002/picture?width=100000&height=0', [512, 50]],
  ];
  for (const [path, size] of cases) {
    const picture = await get(path);
    assert.equal(picture.status, 200, path);
    assert.deepEqual(pngSize(picture.bytes), size, path);
  }
  for (const path of ['/graph/999999/picture', '/graph/abc/picture', '/graph/..%2F..%2Fgate.json/picture',
    '/graph/%E0%A4%A/picture']) {
    const missing = await get(path);
    assert.ok(missing.status === 404 || missing.status === 400, `${path}: ${missing.status}`);
    assert.ok(missing.json.error, path);
  }
});
