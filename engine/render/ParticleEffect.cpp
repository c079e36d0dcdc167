/*
 * Builds, emits, moves and ages the particles of an effect, and gives their current size and
 * colour. A template travels through prefab into a new object's component, which registers with
 * the render system while enabled. play either emits everything at once or opens a stream that
 * onFrame feeds from game time. Particles hold world positions and are dropped when their age
 * reaches their life, whether or not the effect still emits.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace eng {

ParticleTemplate ParticleTemplate::burst(Color c) {
  ParticleTemplate t;
  t.look = ParticleLook::Burst;
  t.count = 28;
  t.particleLife = 0.7f;
  t.speed = 5.f;
  t.size = 0.32f;
  t.endSize = 0.06f;
  t.color = c;
  // The colour shifts while alpha fades to 0: the default 255, 214, 92 ends at 255, 160, 46.
  t.endColor = {c.r, static_cast<unsigned char>(c.g * 3 / 4), static_cast<unsigned char>(c.b / 2), 0};
  return t;
}

ParticleTemplate ParticleTemplate::sparkle(Color c) {
  ParticleTemplate t;
  t.look = ParticleLook::Sparkle;
  t.sprite = "fx/spark";
  // With emitting above 0 the count is a rate: 10 per second for 0.6 s makes about six particles.
  t.count = 10;
  t.emitting = 0.6f;
  t.particleLife = 0.9f;
  t.speed = 0.4f;
  t.spread = 0.8f;
  t.size = 0.34f;
  t.endSize = 0.1f;
  t.color = c;
  t.endColor = {c.r, c.g, c.b, 0};
  return t;
}

ParticleTemplate ParticleTemplate::smoke(Color c) {
  ParticleTemplate t;
  t.look = ParticleLook::Smoke;
  t.sprite = "fx/puff";
  t.count = 8;
  t.emitting = 1.5f;
  t.particleLife = 1.8f;
  t.speed = 0.9f;
  t.spread = 0.15f;
  t.size = 0.35f;
  t.endSize = 1.1f;
  t.color = c;
  t.endColor = {c.r, c.g, c.b, 0};
  t.gravity = 0.15f;
  return t;
}

ParticleTemplate ParticleTemplate::splash(Color c) {
  ParticleTemplate t;
  t.look = ParticleLook::Splash;
  t.count = 22;
  t.particleLife = 0.9f;
  t.speed = 5.5f;
  t.spread = 0.25f;
  t.size = 0.22f;
  t.endSize = 0.12f;
  t.color = c;
  t.endColor = {255, 255, 255, 0};
  // At the top speed of 5.5 straight up, a particle peaks after about 0.39 s, which leaves the
  // rest of its life for the fall.
  t.gravity = -14.f;
  return t;
}

GameObject& ParticleEffect::spawn(Engine& engine, const ParticleTemplate& t, Vec2 position, GameObject* attachTo,
                                  float lifetime) {
  GameObject& obj = engine.spawn(prefab(t), position, attachTo);
  // A lifetime of zero or more wins even over a looping template. Otherwise a loop gives -1 and is
  // not scheduled for destruction, while a default burst lasts 0 + 0.7 s plus the margin.
  const float life = lifetime >= 0.f ? lifetime : (t.loop ? -1.f : t.duration());
  if (life >= 0.f) {
    // The effect starts on the next frame: a little margin lets the last particles fade out.
    engine.destroy(obj, life + 0.1f);
  }
  return obj;
}

Prefab ParticleEffect::prefab(ParticleTemplate t) {
  // The lambda owns its copy of the template, so the prefab can be kept and called again after the
  // caller's template is gone.
  return [t = std::move(t)](Engine& e) -> GameObject& {
    GameObject& obj = e.createObject("Particles");
    obj.addComponent<ParticleEffect>(t);
    return obj;
  };
}

void ParticleEffect::onEnable() {
  engine().service<RenderSystem>().addParticles(this);
}
void ParticleEffect::onDisable() {
  engine().service<RenderSystem>().removeParticles(this);
}

void ParticleEffect::onStart() {
  if (playOnStart) {
    play();
  }
}

// Restarts the emission clock but leaves living particles alone. A looping template streams even
// when its emitting time is 0.
void ParticleEffect::play() {
  emitting_ = true;
  emitClock_ = 0.f;
  emitCarry_ = 0.f;
  if (settings.emitting <= 0.f && !settings.loop) {
    emit(settings.count);
    emitting_ = false;
  }
}

void ParticleEffect::stop() {
  emitting_ = false;
}

void ParticleEffect::emit(int n) {
  Random& rng = engine().random();
  const Vec2 origin = transform().position();
  for (int i = 0; i < n; ++i) {
    Particle p;
    const float a = rng.range(0.f, 2.f * kPi);
    // The square root spreads births evenly over the disc instead of crowding the centre: 0.25
    // lands at half the radius, the circle that holds a quarter of the area.
    const float r = settings.spread * std::sqrt(rng.value());
    p.position = origin + Vec2{std::cos(a) * r, std::sin(a) * r};
    // The factor stops at 1 so that no particle outlives particleLife, on which duration() relies.
    p.life = settings.particleLife * rng.range(0.7f, 1.f);
    p.phase = rng.range(0.f, 2.f * kPi);
    switch (settings.look) {
    case ParticleLook::Burst: {
      const float dir = rng.range(0.f, 2.f * kPi);
      const float s = settings.speed * rng.range(0.5f, 1.f);
      p.velocity = {std::cos(dir) * s, std::sin(dir) * s};
      break;
    }
    case ParticleLook::Sparkle:
      p.velocity = {rng.range(-0.3f, 0.3f) * settings.speed, settings.speed * rng.range(0.3f, 1.f)};
      break;
    case ParticleLook::Smoke:
      p.velocity = {rng.range(-0.25f, 0.25f) * settings.speed, settings.speed * rng.range(0.7f, 1.f)};
      break;
    case ParticleLook::Splash: {
      // A cone of 50 degrees either side of straight up.
      const float dir = kPi * 0.5f + rng.range(-0.87f, 0.87f);
      const float s = settings.speed * rng.range(0.55f, 1.f);
      p.velocity = {std::cos(dir) * s, std::sin(dir) * s};
      break;
    }
    }
    particles_.push_back(p);
  }
}

void ParticleEffect::simulate(float dt) {
  // An exponential makes the slowing independent of the frame rate; after one second about 5% of
  // the speed is left.
  const float drag = settings.look == ParticleLook::Burst ? std::exp(-3.f * dt) : 1.f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += settings.gravity * dt;
    p.velocity *= drag;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEffect::onFrame(float dt) {
  if (dt <= 0.f) {
    return;
  }
  // Moving comes before emitting, so new particles are first seen at age 0, and those alive go on
  // moving after the stream has stopped.
  simulate(dt);
  if (!emitting_) {
    return;
  }
  // The last frame counts only the time left: at 0.55 s of a 0.6 s stream, a dt of 0.1 emits for
  // 0.05.
  const float left = settings.loop ? dt : std::min(dt, settings.emitting - emitClock_);
  emitClock_ += dt;
  const float owed = emitCarry_ + static_cast<float>(settings.count) * std::max(left, 0.f);
  const int n = static_cast<int>(owed);
  // At 10 per second and 0.016 s a frame, 0.16 is owed each time; the seventh frame reaches 1.12,
  // emits one and carries 0.12. Without the carry, slow streams would emit nothing.
  emitCarry_ = owed - static_cast<float>(n);
  emit(n);
  if (!settings.loop && emitClock_ >= settings.emitting) {
    emitting_ = false;
  }
}

float ParticleEffect::sizeOf(const Particle& p) const {
  const float t = p.life > 0.f ? std::clamp(p.age / p.life, 0.f, 1.f) : 1.f;
  float s = settings.size + (settings.endSize - settings.size) * t;
  if (settings.look == ParticleLook::Sparkle) {
    // The twinkle scales the size between 0.3 and 1, and the random phase keeps particles out of
    // step.
    s *= 0.65f + 0.35f * std::sin(p.phase + p.age * 14.f);
  }
  return std::max(s, 0.f);
}

Color ParticleEffect::colorOf(const Particle& p) const {
  // A life of zero counts as ended, which avoids a division by zero. The clamp keeps each mixed
  // channel between its two ends, so it fits a byte.
  const float t = p.life > 0.f ? std::clamp(p.age / p.life, 0.f, 1.f) : 1.f;
  auto mix = [t](unsigned char a, unsigned char b) {
    const auto fa = static_cast<float>(a);
    return static_cast<unsigned char>(std::lround(fa + (static_cast<float>(b) - fa) * t));
  };
  const Color a = settings.color;
  const Color b = settings.endColor;
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

} // namespace eng
