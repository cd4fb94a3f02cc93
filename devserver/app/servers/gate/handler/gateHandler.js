'use strict';
const {pickByKey} = require('../../../../lib/routeByPlayer');
const {answerRefusal} = require('../../../../lib/refusalLog');

// Handlers are plain prototypes: the framework's route dictionary lists
// enumerable methods only, and every enumerable function becomes a route.
function GateHandler(app) {
  this._app = app;
}

// Answers the connector a device logs in through; a device always gets the same one.
GateHandler.prototype.queryEntry = function queryEntry(message, session, next) {
  const deviceId = message && message.deviceId;
  const refuse = (errMsg) => answerRefusal(this._app, 'gate.gateHandler.queryEntry', deviceId, next,
    {code: 500, errMsg});
  if (typeof deviceId !== 'string' || deviceId === '') {
    refuse('queryEntry needs a deviceId');
    return;
  }
  const connectors = this._app.getServersByType('connector');
  if (!connectors || connectors.length === 0) {
    refuse('no connector server is running');
    return;
  }
  const connector = pickByKey(connectors, deviceId);
  next(null, {code: 200, host: connector.clientHost, port: Number(connector.clientPort)});
};

module.exports = (app) => new GateHandler(app);
