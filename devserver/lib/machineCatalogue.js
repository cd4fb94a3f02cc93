'use strict';
// The machines the dev server offers, from the content's readable sources:
// content/catalogue.json lists them in lobby order with their titles and
// unlock levels, content/machines/<tag>.json is each one's design, which the
// game reads as the machine's configuration. The coming-soon entry has no
// design.
const fs = require('fs');
const path = require('path');

const contentSourceDir = path.resolve(__dirname, '..', '..', 'content');
const designsDir = path.join(contentSourceDir, 'machines');
// A tag names one file and one folder, never a path.
const TAG = /^[a-z0-9_]+$/;

let entries = null;

// The catalogue's entries, in order: {tag, title, unlocklevel, ..., comingSoon}.
function catalogueEntries() {
  if (!entries) {
    const text = fs.readFileSync(path.join(contentSourceDir, 'catalogue.json'), 'utf8');
    entries = JSON.parse(text).themes.map(({coming_soon: comingSoon, ...entry}) => ({...entry,
      comingSoon: Boolean(comingSoon)}));
  }
  return entries.map((entry) => ({...entry}));
}

// The tags of the machines that can be entered.
function machineTags() {
  return catalogueEntries().filter((entry) => !entry.comingSoon).map((entry) => entry.tag);
}

function designPath(tag) {
  return path.join(designsDir, `${tag}.json`);
}

module.exports = {catalogueEntries, machineTags, designPath, designsDir, contentSourceDir, TAG};
