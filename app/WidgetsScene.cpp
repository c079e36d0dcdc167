/*
 * Builds a demonstration scene in code, with sprites, particles, sliders, buttons, text and audio.
 * buildWidgetsScene makes the world first, then a canvas whose contents come from small helpers
 * that create one object each. Behaviours do the work over time: WidgetsDemo drives the widgets
 * that buildBars hands it, EffectsDemo alternates two particle effects, and Drift and Spin move
 * single sprites. Clicks and taps run lambdas that refer to objects of the scene.
 */
#include "app/WidgetsScene.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
using eng::Color;
using eng::GameObject;
using eng::UiRect;
using eng::Vec2;

constexpr Color kInk{61, 44, 62, 255}; // outlines and dark text
constexpr Color kCream{255, 244, 214, 255};
constexpr Color kButter{255, 214, 92, 255};
constexpr Color kOrange{255, 159, 67, 255};
constexpr Color kGrass{140, 200, 75, 255};
constexpr Color kSky{33, 158, 188, 255};
constexpr Color kCoral{238, 99, 82, 255};

// Clouds drift right and come back on the left.
class Drift : public eng::Behaviour {
public:
  float speed = 0.5f;
  void onFrame(float dt) override {
    Vec2 p = transform().localPosition();
    p.x += speed * dt;
    // Subtracting the full width of 22 instead of setting -11 keeps the overshoot: a cloud at
    // 11.02 comes back at -10.98.
    if (p.x > 11.f) {
      p.x -= 22.f;
    }
    transform().setLocalPosition(p);
  }
};

class Spin : public eng::Behaviour {
public:
  float degreesPerSecond = 40.f;
  void onFrame(float dt) override { transform().rotateZ(degreesPerSecond * dt); }
};

// Whole numbers lose the decimal: 70 gives "70", while 7.5 gives "7.5". Text too long for the 32
// bytes, including the closing null, would be cut.
std::string formatNumber(float v) {
  std::array<char, 32> buf{};
  std::snprintf(buf.data(), buf.size(), v == std::floor(v) ? "%.0f" : "%.1f", static_cast<double>(v));
  return buf.data();
}

// Moves the bars and fills so that every widget shows a value that changes.
class WidgetsDemo : public eng::Behaviour {
public:
  // buildBars sets all the pointers in this class. onFrame uses them without a null check, so they
  // have to be filled before the first frame.
  eng::Slider* power = nullptr;
  eng::Text* powerText = nullptr;
  eng::Slider* energy = nullptr;
  std::array<eng::Image*, 3> fills{};
  std::array<eng::Text*, 3> fillTexts{};

  void onFrame(float dt) override {
    clock_ += dt;
    // The power bar runs up and down between its bounds, as the cannon's does.
    const float step = (power->maxValue() - power->minValue()) * dt * 0.9f;
    // Nine tenths of the range pass in a second: from 7 to 70, a frame of 0.1 s moves 5.67, and a
    // full climb takes about 1.1 s.
    power->setValue(power->value() + (rising_ ? step : -step));
    // These exact comparisons count on setValue stopping at a bound when a step overshoots. At the
    // top rising_ turns false, at the bottom true, and in between it keeps its direction.
    if (power->value() == power->maxValue() || power->value() == power->minValue()) {
      rising_ = power->value() == power->minValue();
    }
    powerText->text = "Power: " + formatNumber(std::round(power->value())) + "/" + formatNumber(power->maxValue());
    // Swings between 0.15 and 0.95 of the range, so the bar gets neither quite empty nor full. One
    // cycle takes about 7.9 s.
    energy->setNormalizedValue(0.55f + 0.4f * std::sin(clock_ * 0.8f));
    for (int i = 0; i < 3; ++i) {
      // Each fill has its own speed (0.6, 0.85, 1.1) and starting phase, so the three do not move
      // in step. The sine is mapped to 0..1: a sine of 0.5 gives 0.75, shown as "75 %".
      const float t =
          0.5f + 0.5f * std::sin(clock_ * (0.6f + 0.25f * static_cast<float>(i)) + 1.4f * static_cast<float>(i));
      fills[i]->setFillAmount(t);
      fillTexts[i]->text = formatNumber(std::round(t * 100.f)) + " %";
    }
  }

private:
  float clock_ = 0.f;
  bool rising_ = true;
};

// A burst over the star and a splash on the ground, in turn.
class EffectsDemo : public eng::Behaviour {
public:
  GameObject* star = nullptr;
  void onStart() override { startSequence(loop()); }

private:
  eng::Sequence loop() {
    // The loop has no exit and gives control back only at the wait, so without that it would hang
    // the game. Each effect comes round every 1.8 s.
    for (bool burst = true;; burst = !burst) {
      if (burst) {
        eng::ParticleEffect::spawn(engine(), eng::ParticleTemplate::burst(), star->transform().position());
      } else {
        eng::ParticleEffect::spawn(engine(), eng::ParticleTemplate::splash(), {0.3f, -2.35f});
      }
      co_await eng::wait(0.9f);
    }
  }
};

// Returns the new object so that callers can add a behaviour in the same expression. order
// separates sprites that share a layer, as the two hills in layer -5 do.
GameObject& sprite(eng::Engine& e, const char* name, const char* asset, Vec2 at, Vec2 size, int layer, int order = 0) {
  GameObject& o = e.createObject(name);
  o.transform().setPosition(at);
  auto& r = o.addComponent<eng::SpriteRenderer>(asset, size);
  r.sortingLayer = layer;
  r.sortingOrder = order;
  return o;
}

// s may carry bold and size tags; size applies to the parts without a size tag of their own.
eng::Text& text(eng::Engine& e, GameObject& parent, const char* name, std::string s, UiRect r, int size, Color c = kInk,
                eng::HAlign align = eng::HAlign::Left) {
  auto& t = e.createObject(name, &parent).addComponent<eng::Text>(std::move(s), r, size);
  t.color = c;
  t.align = align;
  return t;
}

eng::Image& panel(eng::Engine& e, GameObject& parent, const char* name, const char* asset, UiRect r) {
  auto& img = e.createObject(name, &parent).addComponent<eng::Image>(asset, r);
  img.sliceBorder = 28.f;
  return img;
}

eng::Slider& bar(eng::Engine& e, GameObject& parent, const char* name, UiRect r, Color fill, float lo, float hi) {
  auto& s = e.createObject(name, &parent).addComponent<eng::Slider>(r);
  s.sliceBorder = 18.f;
  s.fillInset = 6.f;
  s.fillColor = fill;
  // The bounds go in before the value, so that lo is already within the range when it is set. The
  // bar starts at its minimum.
  s.setMinValue(lo);
  s.setMaxValue(hi);
  s.setValue(lo);
  return s;
}

eng::Button& button(eng::Engine& e, GameObject& parent, const char* name, const char* label, UiRect r, Color c) {
  GameObject& o = e.createObject(name, &parent);
  auto& b = o.addComponent<eng::Button>("ui/button", r);
  b.sliceBorder = 30.f;
  b.color = c;
  auto& t = text(e, o, "Label", label, UiRect::fill(), 34, kInk, eng::HAlign::Center);
  t.bold = true;
  t.rect.position = {0.f, -4.f}; // the button's lip is at its bottom
  return b;
}

// Hands the star back through the reference, since the button's burst and EffectsDemo both need
// its position later.
void buildWorld(eng::Engine& e, GameObject*& star) {
  GameObject& cam = e.createObject("Main Camera");
  cam.addComponent<eng::Camera>().background = {142, 202, 230, 255};

  sprite(e, "Sun", "world/sun", {7.f, 3.7f}, {2.2f, 2.2f}, -10).addComponent<Spin>().degreesPerSecond = 8.f;
  const std::array<Vec2, 3> clouds{{{-6.f, 3.9f}, {0.5f, 4.3f}, {4.5f, 2.6f}}};
  // Each cloud is smaller and faster than the one before: widths 2.6, 2.2 and 1.8 with speeds
  // 0.35, 0.5 and 0.65.
  for (int i = 0; i < 3; ++i) {
    GameObject& c = sprite(e, "Cloud", "world/cloud", clouds[i],
                           {2.6f - 0.4f * static_cast<float>(i), 1.56f - 0.24f * static_cast<float>(i)}, -9, i);
    c.addComponent<Drift>().speed = 0.35f + 0.15f * static_cast<float>(i);
  }
  sprite(e, "Hill", "world/hill", {0.2f, -1.6f}, {5.f, 2.5f}, -5);
  sprite(e, "Hill", "world/hill", {3.2f, -1.9f}, {3.6f, 1.8f}, -5, 1);
  sprite(e, "Ground", "world/ground", {0.f, -4.05f}, {20.f, 3.75f}, 0);

  GameObject& s = sprite(e, "Star", "world/star", {1.7f, 0.9f}, {1.5f, 1.5f}, 5);
  s.addComponent<Spin>().degreesPerSecond = -35.f;
  star = &s;
  // sparkle and smoke are local copies of their templates, so the changes to loop and count affect
  // only the effects spawned here.
  auto sparkle = eng::ParticleTemplate::sparkle();
  sparkle.loop = true;
  sparkle.count = 14;
  eng::ParticleEffect::spawn(e, sparkle, s.transform().position(), &s);
  auto smoke = eng::ParticleTemplate::smoke();
  smoke.loop = true;
  eng::ParticleEffect::spawn(e, smoke, {2.3f, -1.9f});
  sprite(e, "Coin", "ui/coin", {-0.4f, -0.9f}, {0.8f, 0.8f}, 5).addComponent<Spin>().degreesPerSecond = 90.f;
}

// Builds the left panel and fills in the pointers of demo, which does not own these widgets but
// moves them each frame.
void buildBars(eng::Engine& e, GameObject& canvas, WidgetsDemo& demo) {
  GameObject& p =
      panel(e, canvas, "PanelBarras", "ui/panel", UiRect::at({0.f, 0.f}, {32.f, 96.f}, {520.f, 430.f})).gameObject();
  text(e, p, "LabelPotencia", "<b>Potencia</b> <size=18>· power bar</size>",
       UiRect::at({0.f, 0.f}, {30.f, 24.f}, {460.f, 34.f}), 26);
  demo.power = &bar(e, p, "PowerBar", UiRect::at({0.f, 0.f}, {28.f, 62.f}, {464.f, 44.f}), kOrange, 7.f, 70.f);
  // Starts empty because WidgetsDemo writes it every frame. As a child filling the slider it is
  // right-aligned, and the shift of -18 below keeps it off the edge.
  auto& pt = text(e, demo.power->gameObject(), "PowerText", "", UiRect::fill(), 22, Color::white(), eng::HAlign::Right);
  pt.bold = true;
  pt.rect.position = {-18.f, 0.f};
  pt.shadowColor = {61, 44, 62, 200};
  demo.powerText = &pt;

  text(e, p, "LabelEnergia", "<b>Energía</b> <size=18>· energy</size>",
       UiRect::at({0.f, 0.f}, {30.f, 122.f}, {460.f, 34.f}), 26);
  demo.energy = &bar(e, p, "EnergyBar", UiRect::at({0.f, 0.f}, {28.f, 160.f}, {464.f, 44.f}), kGrass, 0.f, 100.f);

  text(e, p, "LabelRelleno", "<b>Relleno</b> <size=18>· image fill: vertical, radial, horizontal</size>",
       UiRect::at({0.f, 0.f}, {30.f, 224.f}, {470.f, 34.f}), 26);
  struct Fill {
    const char* sprite;
    eng::FillMethod method;
    Color color;
  };
  const std::array<Fill, 3> fills{{{"ui/egg", eng::FillMethod::Vertical, Color::white()},
                                   {"ui/coin", eng::FillMethod::Radial, Color::white()},
                                   {"world/star", eng::FillMethod::Horizontal, Color::white()}}};
  for (int i = 0; i < 3; ++i) {
    // The columns start at x 53, 203 and 353, each 110 wide, which leaves 40 between them. The
    // percentages repeat this formula, so change both together.
    const UiRect r = UiRect::at({0.f, 0.f}, {53.f + 150.f * static_cast<float>(i), 266.f}, {110.f, 110.f});
    // A faint copy, at alpha 70 of 255, shares the rect with the real image, so the whole shape
    // can be seen while the fill is partial. Both set preserveAspect, or the two might not line
    // up.
    auto& ghost = e.createObject("FillBack", &p).addComponent<eng::Image>(fills[i].sprite, r);
    ghost.color = {255, 255, 255, 70};
    ghost.preserveAspect = true;
    auto& img = e.createObject("Fill", &p).addComponent<eng::Image>(fills[i].sprite, r);
    img.fillMethod = fills[i].method;
    img.preserveAspect = true;
    demo.fills[i] = &img;
    demo.fillTexts[i] = &text(e, p, "FillText", "",
                              UiRect::at({0.f, 0.f}, {53.f + 150.f * static_cast<float>(i), 380.f}, {110.f, 30.f}), 22,
                              kInk, eng::HAlign::Center);
  }
}

// The click handlers capture widgets, the star and the audio sources by reference. These belong to
// the scene, not to this function, so the references do not dangle when it returns.
void buildButtons(eng::Engine& e, GameObject& canvas, GameObject& star, eng::AudioSource& music,
                  eng::AudioSource& sfx) {
  GameObject& p =
      panel(e, canvas, "PanelBotones", "ui/panel", UiRect::at({1.f, 0.f}, {-32.f, 96.f}, {400.f, 430.f})).gameObject();
  auto& counter = text(e, p, "Contador", "Pulsaciones: 0", UiRect::at({0.5f, 1.f}, {0.f, -26.f}, {340.f, 34.f}), 24,
                       kInk, eng::HAlign::Center);
  auto& play = button(e, p, "BotonJugar", "¡Jugar!", UiRect::at({0.5f, 0.f}, {0.f, 30.f}, {320.f, 88.f}), kButter);
  eng::Engine* engine = &e;
  // The count lives in the closure, hence mutable. It goes up before it is shown, so the first
  // click reads 1.
  play.onClick = [engine, &counter, &star, &sfx, clicks = 0]() mutable {
    counter.text = "Pulsaciones: <b>" + std::to_string(++clicks) + "</b>";
    eng::ParticleEffect::spawn(*engine, eng::ParticleTemplate::burst(kCoral), star.transform().position());
    sfx.playOneShot(engine->service<eng::AudioSystem>().clip("bling"), 0.7f);
  };
  auto& shop = button(e, p, "BotonTienda", "Tienda", UiRect::at({0.5f, 0.f}, {0.f, 136.f}, {320.f, 88.f}), kGrass);
  shop.interactable = false;
  text(e, shop.gameObject(), "Nota", "<size=16>no interactable</size>",
       UiRect::at({0.5f, 1.f}, {0.f, 18.f}, {320.f, 22.f}), 16, kInk, eng::HAlign::Center);

  // A mute button whose two children are its two icons: 0 muted, 1 sound on.
  GameObject& mute = e.createObject("BotonMusica", &p);
  auto& mb = mute.addComponent<eng::Button>("ui/button", UiRect::at({0.5f, 0.f}, {-90.f, 262.f}, {96.f, 96.f}));
  mb.sliceBorder = 30.f;
  mb.color = {142, 202, 230, 255};
  auto& off = e.createObject("Muted", &mute).addComponent<eng::Image>("ui/icon_mute", UiRect::fill(20.f));
  auto& on = e.createObject("SoundOn", &mute).addComponent<eng::Image>("ui/icon_sound", UiRect::fill(20.f));
  // The icons lie over the button, 20 in from its edges, and as raycast targets could take the tap
  // meant for it.
  off.raycastTarget = on.raycastTarget = false;
  // This icon starts hidden to match the text, which begins by saying that the music is on.
  off.gameObject().setActive(false);
  auto& muteText =
      text(e, p, "MusicaTexto", "Música: <b>sí</b>", UiRect::at({0.5f, 0.f}, {60.f, 292.f}, {180.f, 36.f}), 24);
  // Whether the Muted icon is active is the only record of the state. The handler inverts it once
  // and sets the icons, text and music from that one value, which keeps them in agreement.
  mb.onClick = [&off, &on, &muteText, &music, &sfx, engine] {
    const bool muted = !off.gameObject().activeSelf();
    off.gameObject().setActive(muted);
    on.gameObject().setActive(!muted);
    muteText.text = muted ? "Música: <b>no</b>" : "Música: <b>sí</b>";
    // Muted, the tune plays on silently: unmuting brings it back where it has got to.
    music.setMute(muted);
    // Only the music source is muted, so this click is played either way.
    sfx.playOneShot(engine->service<eng::AudioSystem>().clip("click"), 0.7f);
  };
}

void buildTexts(eng::Engine& e, GameObject& canvas) {
  auto& title =
      text(e, canvas, "Titulo", "<size=48><b>¡Vortelan!</b></size>   <size=22>widgets · prueba · test scene</size>",
           UiRect::at({0.5f, 0.f}, {0.f, 14.f}, {1000.f, 70.f}), 22, kCream, eng::HAlign::Center);
  title.shadowColor = {61, 44, 62, 230};
  title.shadowOffset = {3.f, 3.f};

  GameObject& strip =
      panel(e, canvas, "PanelTextos", "ui/panel_dark", UiRect::at({0.5f, 1.f}, {0.f, -46.f}, {1216.f, 118.f}))
          .gameObject();
  strip.getComponent<eng::Image>()->raycastTarget = false; // taps on it still reach the world
  text(e, strip, "TextoEs",
       "¿Listo para volar? Toca la pantalla y la gallina sale del cañón.\n"
       "<size=19>Año, señal, canción, pingüino, ¡olé!: ñ á é í ó ú ü ¿ ¡</size>",
       UiRect::fill(14.f), 25, kCream, eng::HAlign::Left)
      .valign = eng::VAlign::Top;
  // Shares the strip's whole rect with the Spanish text; right and bottom against left and top
  // keeps the two apart.
  text(e, strip, "TextoEn", "Ready to fly?\n<size=19>Tap the sky for a burst</size>", UiRect::fill(14.f), 25,
       {255, 214, 92, 255}, eng::HAlign::Right)
      .valign = eng::VAlign::Bottom;
  auto& hint =
      text(e, canvas, "Ayuda", "F3 tiempo de fotograma  ·  F11 pantalla completa  ·  F12 captura  ·  Espacio = toque",
           UiRect::at({0.5f, 1.f}, {0.f, -8.f}, {1200.f, 26.f}), 17, Color::white(), eng::HAlign::Center);
  hint.shadowColor = {61, 44, 62, 220};
}
} // namespace

void buildWidgetsScene(eng::Engine& e) {
  e.build([&e] {
    GameObject* star = nullptr;
    // This has to come before the buttons and EffectsDemo: it sets star, which is null until then
    // and is dereferenced for buildButtons.
    buildWorld(e, star);
    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& demo = canvas.addComponent<WidgetsDemo>();
    buildTexts(e, canvas);
    buildBars(e, canvas, demo);
    // The menu tune loops from the start; effects play over it on a second source.
    auto& audio = e.service<eng::AudioSystem>();
    auto& music = canvas.addComponent<eng::AudioSource>(audio.clip("music_menu"), 0.4f, true);
    music.playOnEnable = true;
    auto& sfx = canvas.addComponent<eng::AudioSource>();
    buildButtons(e, canvas, *star, music, sfx);
    canvas.addComponent<EffectsDemo>().star = star;

    // A tap on the sky (on no widget) bursts where it landed.
    eng::Engine* engine = &e;
    e.service<eng::UiSystem>().setTapHandler([engine, &sfx](Vec2 at) {
      // The tap arrives in screen coordinates, but effects are placed in world units, so it has to
      // be converted first.
      const Vec2 world = engine->service<eng::RenderSystem>().screenToWorld(at);
      eng::ParticleEffect::spawn(*engine, eng::ParticleTemplate::burst(kSky), world);
      sfx.playOneShot(engine->service<eng::AudioSystem>().clip("pop"), 0.5f);
    });
  });
}

} // namespace app
