'use strict';
// The pictures of the house ads and the out-of-coins offer, served on the
// gate's HTTP port under "/ads/<name>.png": each a plain picture coloured by
// its name, so the ads' lists can point here instead of at a host a
// development machine cannot reach.
const {solidPng, colourOf, crc32} = require('./pngPicture');

const PREFIX = '/ads/';
const NAME = /^[a-z0-9_]{1,64}\.png$/;
const WIDTH = 800;
const HEIGHT = 480;

// Serves the request when its path is under "/ads/"; false otherwise.
function handle(request, response) {
  const urlPath = request.url.split('?')[0];
  if (request.method !== 'GET' || !urlPath.startsWith(PREFIX)) {
    return false;
  }
  const name = urlPath.slice(PREFIX.length);
  if (!NAME.test(name)) {
    response.writeHead(404, {'Content-Type': 'text/plain'});
    response.end(`no ad picture at ${urlPath}\n`);
    return true;
  }
  response.writeHead(200, {'Content-Type': 'image/png'});
  response.end(solidPng(WIDTH, HEIGHT, colourOf(crc32(Buffer.from(name)))));
  return true;
}

// An ad of a fixture with its picture's address on `base` ("http://host:port"),
// keeping the picture's file name.
function servedHere(ad, base) {
  const url = ad.image && typeof ad.image.url === 'string' ? ad.image.url : '';
  const name = url.slice(url.lastIndexOf('/') + 1);
  return {...ad, image: {...ad.image, url: `${base}${PREFIX}${name}`}};
}

module.exports = {handle, servedHere, PREFIX};
