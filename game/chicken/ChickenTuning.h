#pragma once

namespace game {

// The chicken's physical values and its energy bar, shared by the scene that builds the
// chicken and by the tests that check its flight. The flap, turbo and cap values come from the
// upgrade tables in CtrlChicken; these are the ones the scene sets.
struct ChickenTuning {
  // Mass 1 keeps the upgrade values readable: a flap's force (wingPower / 5, wingPower) over one
  // 0.02 s step adds (1, 5) m/s at level 1, enough to hold a 0.6-gravity glide for most of a
  // second, and a turbo's (300, 20) impulse throws the chicken up by 20 m/s while the speed cap
  // trims the 300 back to cap + 2 on the next step.
  static constexpr float mass = 1.f;

  // Energy is the value of the energy bar. A full bar of 10 gives three flaps at once at level 1
  // (2.8 each; a flap needs strictly more than its cost) and nine with the level-8 drain of 1.0,
  // so the drain upgrade is felt at once; at 0.2 per second a spent flap comes back in 14 s,
  // about one more per first flight. The bar starts full: the first flap never fails.
  static constexpr float energyMin = 0.f;
  static constexpr float energyMax = 10.f;
  static constexpr float energyStart = energyMax;

  // The turbo gauge starts full and reads 0.5 and then 0 as the two turbos are spent.
  static constexpr float turboGaugeStart = 1.f;

  // Seconds a spawned flight effect (turbo flame, pick-up sparkle) lives before it is removed.
  static constexpr float effectSeconds = 2.f;
};

} // namespace game
