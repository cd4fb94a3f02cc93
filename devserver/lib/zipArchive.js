'use strict';
// Zip archives of a folder, as the game's package download unpacks them:
// every regular file below the folder, stored as it is (a package's
// pictures and sounds are compressed already), under its relative path with
// "/" separators, in name order, with a fixed date so that the same files
// always make the same bytes.
const fs = require('fs');
const path = require('path');
const {crc32} = require('./pngPicture');

const STORED = 0;
const VERSION = 10;
// 1 January 1980, 00:00, the first moment a zip date can hold.
const DOS_DATE = (0 << 9) | (1 << 5) | 1;
const DOS_TIME = 0;
const UTF8_NAMES = 1 << 11;

// The files below `folder`, as paths relative to it, in name order.
function filesBelow(folder, prefix = '') {
  return fs.readdirSync(path.join(folder, prefix), {withFileTypes: true})
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))
    .flatMap((entry) => {
      const relative = prefix ? `${prefix}/${entry.name}` : entry.name;
      if (entry.isDirectory()) {
        return filesBelow(folder, relative);
      }
      return entry.isFile() ? [relative] : [];
    });
}

// The fields a local header and its central-directory record share.
function commonFields(entry) {
  const fields = Buffer.alloc(26);
  fields.writeUInt16LE(VERSION, 0);
  fields.writeUInt16LE(UTF8_NAMES, 2);
  fields.writeUInt16LE(STORED, 4);
  fields.writeUInt16LE(DOS_TIME, 6);
  fields.writeUInt16LE(DOS_DATE, 8);
  fields.writeUInt32LE(entry.crc, 10);
  fields.writeUInt32LE(entry.packed.length, 14);
  fields.writeUInt32LE(entry.size, 18);
  fields.writeUInt16LE(entry.name.length, 22);
  fields.writeUInt16LE(0, 24);
  return fields;
}

function signature(value) {
  const bytes = Buffer.alloc(4);
  bytes.writeUInt32LE(value);
  return bytes;
}

// The zip archive of the files below `folder`, as a Buffer.
function zipFolder(folder) {
  const parts = [];
  const directory = [];
  let offset = 0;
  for (const relative of filesBelow(folder)) {
    const bytes = fs.readFileSync(path.join(folder, relative));
    const entry = {name: Buffer.from(relative, 'utf8'), crc: crc32(bytes), size: bytes.length, packed: bytes};
    const local = Buffer.concat([signature(0x04034b50), commonFields(entry), entry.name, entry.packed]);
    // Comment length, disk, internal and external attributes, then the local header's offset.
    const record = Buffer.alloc(14);
    record.writeUInt32LE(offset, 10);
    directory.push(Buffer.concat([signature(0x02014b50), Buffer.from([VERSION, 0]), commonFields(entry),
      record, entry.name]));
    parts.push(local);
    offset += local.length;
  }
  const central = Buffer.concat(directory);
  const end = Buffer.alloc(18);
  end.writeUInt16LE(directory.length, 4);
  end.writeUInt16LE(directory.length, 6);
  end.writeUInt32LE(central.length, 8);
  end.writeUInt32LE(offset, 12);
  return Buffer.concat([...parts, central, signature(0x06054b50), end]);
}

module.exports = {zipFolder, filesBelow};
