'use strict';
// Everything the shops, the wheels and the ads offer, from the fixtures, and
// the offer of a store product id.
const {fixture} = require('./fixtures');

// The reply of each shop list route.
const lists = {
  listShopCoin: () => fixture('shop_coins'),
  listShopSpell: () => fixture('shop_spells'),
  listShopMegaBonusWheelRespin: () => fixture('shop_mega_wheel_respin'),
  listShopSopWheelRespin: () => fixture('shop_sop_wheel_respin'),
  // The game never shows these two shops; their lists are empty.
  listShopDoulbeXp: () => ({shopDoubleXp: []}),
  listShopUnlockGoldenRich: () => ({shopUnlockGoldenRich: []}),
};

function offersByCategory() {
  return {
    coin: fixture('shop_coins').shopCoin,
    spell: fixture('shop_spells').shopSpell,
    megaBonusWheelRespin: [fixture('shop_mega_wheel_respin').megaBonusWheelRespin],
    sopWheelRespin: [fixture('shop_sop_wheel_respin').sopWheelRespin],
    ads: fixture('house_ads').ads.map((ad) => ad.click.sku).filter(Boolean),
    outOfCoin: [fixture('ads_out_of_coin').ads.click.sku],
  };
}

// The reply of a shop list route, without "code".
function shopList(route) {
  const {code, ...reply} = lists[route]();
  return reply;
}

// {category, offer} of the product sku, or null.
function findOffer(sku) {
  for (const [category, offers] of Object.entries(offersByCategory())) {
    const offer = offers.find((o) => o.sku === sku);
    if (offer) {
      return {category, offer};
    }
  }
  return null;
}

module.exports = {shopRoutes: Object.keys(lists), shopList, findOffer};
