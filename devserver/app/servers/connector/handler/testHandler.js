'use strict';
// Routes for tests only: they answer 403 unless the server was started with --test.
const pushToSessions = require('../../../../lib/pushToSessions');
const {fixture} = require('../../../../lib/fixtures');
const {commonConfigure} = require('../../../../lib/catalogue');

function TestHandler(app) {
  this._app = app;
}

function allowed(app, next) {
  if (app.get('testRoutes')) {
    return true;
  }
  next(null, {code: 403, errMsg: 'test routes need devserver/start --test'});
  return false;
}

// Replies, then pushes {route, body} of the request to this same connection.
TestHandler.prototype.pushToMe = function pushToMe(message, session, next) {
  if (!allowed(this._app, next)) {
    return;
  }
  const route = message && message.route;
  if (typeof route !== 'string' || route === '') {
    next(null, {code: 500, errMsg: 'pushToMe needs a route'});
    return;
  }
  const body = message.body && typeof message.body === 'object' ? message.body : {};
  next(null, {code: 200});
  setImmediate(() => pushToSessions(this._app, route, body, [session.id]));
};

// Replies, then closes this connection with a kick package.
TestHandler.prototype.kickMe = function kickMe(message, session, next) {
  if (!allowed(this._app, next)) {
    return;
  }
  next(null, {code: 200});
  const reason = message && typeof message.reason === 'string' ? message.reason : 'kick';
  setImmediate(() => this._app.get('sessionService').kickBySessionId(session.id, reason));
};

// A reply of the login's last step for the fixture player, made once.
let loginSizedReply = null;

// Answers with a reply the size and shape of the login's last step without
// its work (no backend, no store), so that timing a client on it measures
// the client and the link rather than the server.
TestHandler.prototype.largeReply = function largeReply(message, session, next) {
  if (!allowed(this._app, next)) {
    return;
  }
  if (!loginSizedReply) {
    loginSizedReply = {code: 200, user: fixture('login_user').user,
      commonConfigure: commonConfigure(this._app.get('runFolder')), levels: fixture('levels').levels};
  }
  next(null, loginSizedReply);
};

module.exports = (app) => new TestHandler(app);
