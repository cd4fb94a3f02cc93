'use strict';
// A casino route that works on the logged-in player. handle({app, store,
// deviceId, message, session, logRefusal}) returns the reply; it runs in one
// transaction of the store, so a request changes all it changes or nothing.
// A Refused it throws (BadRequest among them) rolls it back and becomes a
// reply with its code and text, so one bad body never goes unanswered. Every
// reply other than 200 is logged with the route and the device, and so is
// every refusal the handler passes to logRefusal (a part of a request it did
// not take).
const {codes, failure, Refused} = require('./replies');
const {logRefusal} = require('./refusalLog');

function playerRoute(handle) {
  return function route(message, session, next) {
    const app = this._app;
    const store = app.get('playerStore');
    const body = message && typeof message === 'object' ? message : {};
    const log = (refusal) => logRefusal(app.getServerId(), body.__route__, session.uid || '(none)', refusal);
    let reply;
    if (!session.uid || !store.find(session.uid)) {
      reply = failure(codes.BAD_REQUEST, 'log in first: casino.casinoHandler.enterGame');
    } else {
      try {
        reply = store.request(body.__route__ || '',
          () => handle({app, store, deviceId: session.uid, message: body, session, logRefusal: log}));
      } catch (error) {
        if (!(error instanceof Refused)) {
          console.error(`devserver ${app.getServerId()}: ${error.stack || error}`);
        }
        reply = failure(error instanceof Refused ? error.code : codes.BAD_REQUEST, error.message);
      }
    }
    if (reply.code !== codes.OK) {
      log(reply);
    }
    next(null, reply);
  };
}

module.exports = playerRoute;
