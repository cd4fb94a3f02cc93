'use strict';
const {pickByKey} = require('../../../../lib/routeByPlayer');

// Handlers are plain prototypes: the framework's route dictionary lists
// enumerable methods only, and every enumerable function becomes a route.
function GateHandler(app) {
  this._app = app;
}

// Answers the connector a device logs in through; a device always gets the same one.
GateHandler.prototype.queryEntry = function queryEntry(message, session, next) {
  const deviceId = message && message.deviceId;
  if (typeof deviceId !== 'string' || deviceId === '') {
    next(null, {code: 500, errMsg: 'queryEntry needs a deviceId'});
    return;
  }
  const connectors = this._app.getServersByType('connector');
  if (!connectors || connectors.length === 0) {
    next(null, {code: 500, errMsg: 'no connector server is running'});
    return;
  }
  const connector = pickByKey(connectors, deviceId);
  next(null, {code: 200, host: connector.clientHost, port: Number(connector.clientPort)});
};

module.exports = (app) => new GateHandler(app);
