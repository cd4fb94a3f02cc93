'use strict';
// The store's public key, which signs purchase data. Its file is a setting:
// the start option --store-key, else KELVO_STORE_PUBLIC_KEY, else the test
// key of the repository.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const testKeyPath = path.resolve(__dirname, '..', '..', 'tests', 'fixtures', 'store', 'public.pem');

function keyPath(option) {
  return path.resolve(option || process.env.KELVO_STORE_PUBLIC_KEY || testKeyPath);
}

// The public key in the PEM file file; throws with a readable message.
function load(file) {
  let pem;
  try {
    pem = fs.readFileSync(file, 'utf8');
  } catch (error) {
    throw new Error(`cannot read the store's public key ${file}: ${error.message}`);
  }
  try {
    return crypto.createPublicKey(pem);
  } catch (error) {
    throw new Error(`${file} holds no PEM public key: ${error.message}`);
  }
}

// True when signature (base64) is the store's SHA1withRSA signature of the
// bytes of signedData.
function verify(key, signedData, signature) {
  try {
    return crypto.verify('sha1', Buffer.from(signedData, 'utf8'), key,
      Buffer.from(signature, 'base64'));
  } catch (error) {
    return false;
  }
}

module.exports = {keyPath, load, verify};
