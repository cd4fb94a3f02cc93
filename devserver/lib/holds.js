'use strict';
// Requests held unanswered, for tests of a game that is ended while it waits
// on the server (devserver/start --test only). Each line of D/hold names a
// request route ("casino.userHandler.update") or an HTTP path ("/gate.json"),
// optionally followed by "half": an HTTP answer then sends its head and the
// first half of its body, and nothing more. A held request is never
// answered; its name is appended to D/held when it arrives. The file is read
// at each request, so a test writes it before the moment it wants to hold.
const fs = require('fs');
const path = require('path');

function lines(runRoot) {
  try {
    return fs.readFileSync(path.join(runRoot, 'hold'), 'utf8').split('\n')
      .map((line) => line.trim()).filter(Boolean);
  } catch (error) {
    return [];
  }
}

// 'whole' or 'half' when `name` is held (and noted in D/held), else null.
function holdOf(app, name) {
  if (!app.get('testRoutes')) {
    return null;
  }
  const root = app.get('runFolder').root;
  for (const line of lines(root)) {
    const [held, how] = line.split(/\s+/);
    if (held === name) {
      fs.appendFileSync(path.join(root, 'held'), `${name}\n`);
      return how === 'half' ? 'half' : 'whole';
    }
  }
  return null;
}

// A handler filter that holds the requests D/hold names.
function holdFilter(app) {
  return {
    before(message, session, next) {
      if (!holdOf(app, message.__route__)) {
        next();
      }
    },
  };
}

// Holds the HTTP request when D/hold names its path: true when it did.
// `body` is what the answer would send, for a "half" hold.
function holdHttp(app, request, response, type, body) {
  const how = holdOf(app, request.url.split('?')[0]);
  if (how === 'half' && body) {
    response.writeHead(200, {'Content-Type': type, 'Content-Length': body.length});
    response.write(body.subarray(0, Math.floor(body.length / 2)));
  }
  return how !== null;
}

module.exports = {holdOf, holdFilter, holdHttp};
