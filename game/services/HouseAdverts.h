#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/services/Advertising.h"

namespace eng {
class Engine;
class GameObject;
class Text;
} // namespace eng

namespace game {

class EstadoJuego;

// The game's own adverts, the `house` back end: a full-screen card that promotes something of
// the game itself (a stretch of the world not yet reached, a helmet not yet owned, the reactor
// at the end of the world). It plays for a few seconds with a countdown; after a moment it can
// be closed (skipped), and if it is left to the end it closes itself (finished). It never needs
// a network. Interstitials come at most once every `interstitialGapSeconds` of the run, as an
// advertising network would serve them; the rewarded placements are always ready.
class HouseAdverts : public AdvertisingBackend {
public:
  struct Timing {
    float interstitialGapSeconds = 180.f;
    float lengthSeconds = 5.f;
    float closableAfterSeconds = 2.f;
  };

  // What one advert promotes: a picture, a title and a line, in both languages.
  struct Promotion {
    const char* picture;
    const char* titleEs;
    const char* titleEn;
    const char* textEs;
    const char* textEn;
  };

  // The stretches of the world in the order they come, with the metre they start at: an advert
  // promotes the first the player's best flight has not reached.
  struct Stretch {
    const char* name; // as in assets/world
    float from;
    Promotion promotion;
  };
  static const std::array<Stretch, 8> kStretches;

  HouseAdverts(eng::Engine& engine, Timing timing);

  [[nodiscard]] bool isReady(std::string_view placement) const override;
  void show(std::string_view placement, Advertising& service) override;
  [[nodiscard]] bool showing() const override { return view_ != nullptr; }
  void frame(float unscaledDt, Advertising& service) override;
  void sceneUnloading(Advertising& service) override;

  // The close button, once it is shown.
  void close(Advertising& service);

  // The n-th advert of a run promotes, in turn, a stretch, a helmet and the reactor, each
  // picked from what the player has not got yet.
  [[nodiscard]] static Promotion promotionFor(const EstadoJuego* estado, std::int64_t n);

  [[nodiscard]] const Timing& timing() const { return timing_; }
  [[nodiscard]] float elapsed() const { return elapsed_; }

private:
  void buildView(const Promotion& p, Advertising& service);
  void end(ShowResult result, Advertising& service);

  eng::Engine& engine_;
  Timing timing_;
  double lastInterstitial_ = -1.0; // unscaled time of the last one shown; none yet
  std::int64_t adverts_ = 0;
  std::string placement_;
  float elapsed_ = 0.f;
  eng::GameObject* view_ = nullptr;
  eng::GameObject* closeButton_ = nullptr;
  eng::Text* countdown_ = nullptr;
};

} // namespace game
