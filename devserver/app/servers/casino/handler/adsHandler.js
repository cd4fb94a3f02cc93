'use strict';
// House ads of the lobby and the out-of-coins offer of the play screen, their
// pictures served on this server's HTTP port.
const playerRoute = require('../../../../lib/playerRoute');
const {ok, integers, BadRequest} = require('../../../../lib/replies');
const {fixture} = require('../../../../lib/fixtures');
const {servedBase} = require('../../../../lib/catalogue');
const {servedHere} = require('../../../../lib/adPictures');

// The moments the lobby asks for ads: launch, back from a machine, back from
// a shop, out of coins.
const DISPLAY_TIMES = [0, 1, 2, 3];

function AdsHandler(app) {
  this._app = app;
}

AdsHandler.prototype.listAds = playerRoute(({app, message}) => {
  const {display} = integers(message, ['display']);
  if (!DISPLAY_TIMES.includes(display)) {
    throw new BadRequest(`"display" ${display} is none of ${DISPLAY_TIMES.join(', ')}`);
  }
  const base = servedBase(app.get('runFolder'));
  return ok({ads: fixture('house_ads').ads.map((ad) => servedHere(ad, base))});
});

AdsHandler.prototype.listAdsOutOfCoin = playerRoute(({app}) =>
  ok({ads: servedHere(fixture('ads_out_of_coin').ads, servedBase(app.get('runFolder')))}));

// Nothing in the game shows television ads; the list is empty.
AdsHandler.prototype.listTVAds = playerRoute(() => ok({ads: []}));

module.exports = (app) => new AdsHandler(app);
