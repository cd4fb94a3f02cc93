'use strict';
// Splits a Pomelo byte stream into whole packages (a 4-byte header: type,
// then a 24-bit big-endian body length), for scripts that speak the wire
// protocol themselves. Returns a 'data' handler calling onPackage(bytes)
// once per whole package, in order.
function packageFramer(onPackage) {
  let pending = Buffer.alloc(0);
  return (data) => {
    pending = Buffer.concat([pending, data]);
    while (pending.length >= 4) {
      const length = (pending[1] << 16) | (pending[2] << 8) | pending[3];
      if (pending.length < 4 + length) {
        return;
      }
      const whole = pending.subarray(0, 4 + length);
      pending = pending.subarray(4 + length);
      onPackage(whole);
    }
  };
}

module.exports = {packageFramer};
