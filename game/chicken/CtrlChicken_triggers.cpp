// The chicken's trigger contacts: what it picks up, breaks or falls into. The rows are tested in
// a fixed order and are not exclusive: a tag that two rows carry ("BouncyBird") runs both.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/chicken/ChickenTuning.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr float kFoodParentDelay = 0.1f;
constexpr float kEggParentDelay = 0.1f;
constexpr float kBalloonDelay = 0.2f;
constexpr float kBalloonParentDelay = 0.5f;
constexpr float kBirdLift = 6.f;
constexpr float kRocketEndBonus = 5.f;
constexpr eng::Vec2 kRocketEndPush{50.f, 0.f};
constexpr eng::Vec2 kMudPush{6.f, 0.f};
constexpr eng::Vec2 kMudPushSoldier{12.f, 0.f};

// Switches off the object's component of kind C: its collider of that shape, its sprite.
template <class C> void apaga(eng::GameObject& object) {
  if (C* c = object.getComponent<C>()) {
    c->setEnabled(false);
  }
}

void enciendeAnimator(eng::GameObject& object) {
  if (auto* anim = object.getComponent<eng::Animator>()) {
    anim->setEnabled(true);
  }
}

// The holder above an item goes with it; an item placed on its own goes itself.
eng::GameObject& padreDe(eng::GameObject& object) {
  return object.parent() != nullptr ? *object.parent() : object;
}

void enciendeAudio(eng::GameObject* object) {
  if (object == nullptr || efectosSilenciados()) {
    return;
  }
  if (auto* audio = object->getComponent<eng::AudioSource>()) {
    audio->setEnabled(true);
  }
}

} // namespace

// --- the contacts --------------------------------------------------------------------------

void CtrlChicken::onTriggerBegin(eng::Collider2D& other) {
  if (!volando) {
    return; // in the water: the flight is over
  }
  eng::GameObject& o = other.gameObject();
  filasDelMundo(o);
  filasEnVehiculo(o);
  // Then the last rows, "AreaFinal", "ArmaX", "FinalShotArea" and "FinalShotPos": they hand the
  // chicken to weapon X and the final shot (CtrlChicken_armaX.cpp).
}

void CtrlChicken::onTriggerStay(eng::Collider2D& other) {
  if (!other.gameObject().compareTag("Barro") || iceCreamActivo || planeActivo) {
    return;
  }
  enBarro = true;
  // The stains stay for the rest of the flight.
  setShown(barroAlas, true);
  setShown(barroCara, true);
  setShown(barroCuerpo, true);
  if (efectoBarroPos != nullptr) {
    // Thrown up from under the chicken; the template itself sprays upwards.
    spawnSuelto(efectoBarro, efectoBarroPos->transform().position());
  }
  if (chickenRigid != nullptr) {
    chickenRigid->addForce(cascoSoldado ? kMudPushSoldier : kMudPush);
  }
}

void CtrlChicken::onTriggerEnd(eng::Collider2D& other) {
  if (other.gameObject().compareTag("Barro")) {
    enBarro = false;
  }
}

// What the chicken meets whatever it rides.
void CtrlChicken::filasDelMundo(eng::GameObject& o) {
  const std::string& tag = o.tag();
  if (tag == "Moneda") {
    playSfx(coinsSfx, 0.2f);
    apaga<eng::CircleCollider2D>(o);
    apaga<eng::SpriteRenderer>(o);
    ++coinsCollected;
  }
  if (tag == "Agua") {
    caeAlAgua(o);
  }
  if (tag == "Barro") {
    post("choqueEnBarro");
    playSfx(barroSound, 0.15f);
  }
  if (tag == "Rocket" && !specialEvent) {
    post("coheteUsado");
    enciendeAnimator(o);
    apaga<eng::CircleCollider2D>(o);
    // A second rocket starts its time again; the one before never ends this one early.
    stopSequence("cuentaCohete");
    startSequence("cuentaCohete", cuentaCohete());
  }
  if (tag == "Magnet" && !specialEvent) {
    post("imanUsado");
    enciendeAnimator(o);
    apaga<eng::CircleCollider2D>(o);
    stopSequence("cuentaMagnet");
    startSequence("cuentaMagnet", cuentaMagnet());
  }
  if (tag == "Barril" && !iceCreamActivo && !planeActivo) {
    // The barrel takes the chicken from here; a running rocket's time still runs out.
    rocketActivado = false;
    setShown(rocket, false);
    post("barrilUsado");
  }
  if (tag == "Caja") {
    post("choqueEnCaja");
    apaga<eng::BoxCollider2D>(o);
    destroza(o, efectoCajaRota);
    ralentiza(cajaRotaSfx, 0.4f);
  }
  if (tag == "BloqueHielo") {
    post("choqueEnBloqueDeHielo");
    apaga<eng::BoxCollider2D>(o);
    destroza(o, efectoHieloRoto);
    ralentiza(iceBreakSfx, 0.4f);
  }
  if (tag == "Vasija") {
    post("vasijaDestruida");
    apaga<eng::BoxCollider2D>(o);
    destroza(o, efectoCajaRota);
    playSfx(vasijaSfx, 0.2f);
  }
  if (tag == "Pocion") {
    post("pocionDestruida");
    apaga<eng::BoxCollider2D>(o);
    destroza(o, efectoCajaRota);
    playSfx(vasijaSfx, 0.2f);
  }
  if (tag == "BouncyBird") {
    golpeaPajaro(o);
  }
  if (tag == "BloquePiedra") {
    post("choqueEnBloqueDePiedra");
    apaga<eng::BoxCollider2D>(o);
    destroza(o, efectoCajaRota);
    ralentiza(cajaRotaSfx, 0.4f);
  }
  if (tag == "Globo") {
    post("choqueEnGlobo");
    apaga<eng::BoxCollider2D>(o);
    playSfx(balloonPop, 0.3f);
    revienta(o, cajaRotaSfx, 0.2f);
    if (auto* anim = o.getComponent<eng::Animator>()) {
      anim->setBool("aExplotar", true);
    }
    engine().destroy(padreDe(o), kBalloonParentDelay);
    engine().destroy(o, kBalloonDelay);
  }
  if (tag == "PelotaPlaya") {
    post("choqueEnPelotaDePlaya");
    apaga<eng::CircleCollider2D>(o);
    apaga<eng::SpriteRenderer>(o);
    revienta(o, cajaRotaSfx, 0.2f);
  }
  if (tag == "HuevoSorpresa") {
    apaga<eng::CircleCollider2D>(o);
    playSfx(balloonPop, 0.3f);
    revienta(o, huevoSorpresaSfx, 0.5f);
    engine().destroy(padreDe(o), kEggParentDelay);
    post("huevoSorpresaRecogido");
    post("choqueHuevoSorpresa");
  }
  filasDeComida(o);
  if (tag == "SnowMan") {
    post("snowmanDestruido");
    apaga<eng::BoxCollider2D>(o);
    playSfx(snowSfx, 0.6f);
    destroza(o, efectoHieloRoto);
  }
  if (tag == "Tumba") {
    post("choqueEnTumba");
    apaga<eng::BoxCollider2D>(o);
    destroza(o, efectoCajaRota);
    playSfx(vasijaSfx, 0.2f);
  }
  if (tag == "SkullKnight") {
    post("choqueEnSkullKnight");
    apaga<eng::BoxCollider2D>(o);
    destroza(o, efectoZombiRoto);
    playSfx(skullSfx, 0.6f);
  }
  if (tag == "EnergyBarrel") {
    post("choqueEnBarrilEnergy");
    apaga<eng::BoxCollider2D>(o);
    destroza(o, efectoCajaRota);
    playSfx(calderoSfx, 0.6f);
  }
  if (tag == "Caldero") {
    post("choqueEnCaldero");
    apaga<eng::BoxCollider2D>(o);
    destroza(o, efectoZombiRoto);
    ralentiza(calderoSfx, 0.6f);
  }
  if (tag == "CajaPixel") {
    post("choqueEnCajaPixel");
    apaga<eng::BoxCollider2D>(o);
    destroza(o, efectoCajaRota);
    ralentiza(cajaRotaSfx, 0.2f);
  }
  filasDeVehiculos(o);
}

// Food. The corn counts as milk.
void CtrlChicken::filasDeComida(eng::GameObject& o) {
  struct Comida {
    std::string_view tag;
    std::string_view aviso;
  };
  static constexpr Comida kComidas[] = {
      {"Maiz", "comiendoLeche"},      {"Helado", "comiendoHelado"},
      {"Kebab", "comiendoKebab"},     {"HeladoMonster", "comiendoHeladoMonster"},
      {"Algodon", "comiendoAlgodon"}, {"Sandia", "comiendoSandia"},
      {"Muslo", "comiendoMuslo"},     {"Brazo", "comiendoBrazo"},
      {"Burguer", "comiendoBurguer"},
  };
  for (const Comida& c : kComidas) {
    if (o.compareTag(c.tag)) {
      come(o, c.aviso);
    }
  }
}

// The vehicle pick-ups: one vehicle at a time, and none during a scripted event. They are driven
// in CtrlChicken_vehicles.cpp; the first ride of each shows how.
void CtrlChicken::filasDeVehiculos(eng::GameObject& o) {
  const EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (o.compareTag("IceCreamItem") && !planeActivo && !iceCreamActivo && !specialEvent) {
    post("furgonetaUsada");
    setShown(iceCreamVan, true);
    apaga<eng::CircleCollider2D>(o);
    startSequence("cuentaIceCream", cuentaIceCream());
    if (estado != nullptr && estado->firstTimeVan) {
      muestraGuia(howToDriveEs, howToDriveEN);
    }
  }
  if (o.compareTag("PlaneItem") && !planeActivo && !iceCreamActivo && !specialEvent) {
    post("avionetaUsada");
    setShown(plane, true);
    apaga<eng::CircleCollider2D>(o);
    startSequence("cuentaPlane", cuentaPlane());
    if (estado != nullptr && estado->firstTimePlane) {
      muestraGuia(howToFlyEs, howToFlyEN);
    }
  }
}

// What a vehicle drives through. Out of a vehicle these are solid and meet the chicken as
// collisions; a vehicle switches their edge off and drives through, and the event still counts.
void CtrlChicken::filasEnVehiculo(eng::GameObject& o) {
  if (!iceCreamActivo && !planeActivo) {
    return;
  }
  const std::string& tag = o.tag();
  if (tag == "Seta") {
    apaga<eng::EdgeCollider2D>(o);
    post("choqueEnSeta");
  }
  if (tag == "BouncyBird") {
    apaga<eng::EdgeCollider2D>(o);
    post("choqueEnPajaro");
  }
  if (tag == "BouncyFish") {
    apaga<eng::EdgeCollider2D>(o);
  }
  if (tag == "Cerdo") {
    apaga<eng::EdgeCollider2D>(o);
    playSfx(pigSfx, 0.6f);
    post("choqueEnCerdo");
  }
  if (tag == "Vaca") {
    apaga<eng::EdgeCollider2D>(o);
    post("choqueEnVaca");
    playSfx(vacaSfx, 0.6f);
  }
  if (tag == "Alce") {
    apaga<eng::EdgeCollider2D>(o);
    post("choqueEnAlce");
    playSfx(alceSfx, 0.6f);
  }
  if (tag == "Camel") {
    apaga<eng::EdgeCollider2D>(o);
    post("choqueEnCamello");
    playSfx(camelSfx, 0.6f);
  }
  if (tag == "Oveja") {
    apaga<eng::EdgeCollider2D>(o);
    playSfx(sheepSfx, 0.6f);
    post("choqueEnOveja");
  }
  if (tag == "Fantasma") {
    apaga<eng::EdgeCollider2D>(o);
    playSfx(fantasmaSfx, 1.f);
    post("choqueEnFantasma");
  }
  if (tag == "Zombi") {
    playSfx(zombiSfx, 0.6f);
    destroza(o, efectoZombiRoto);
    post("choqueEnZombie");
  }
  if (tag == "Esqueleto") {
    playSfx(skullSfx, 0.6f);
    destroza(o, efectoCajaRota);
    post("choqueEnEsqueleto");
  }
  if (tag == "Leon") {
    apaga<eng::EdgeCollider2D>(o);
    playSfx(leonSfx, 0.6f);
    post("choqueEnLeon");
  }
  if (tag == "Elefante") {
    apaga<eng::EdgeCollider2D>(o);
    playSfx(elefanteSfx, 0.6f);
    post("choqueEnElefante");
  }
  if (tag == "Monster") {
    // Driven through, the monster trumpets like the elephant; bounced on, it growls (collisions).
    apaga<eng::EdgeCollider2D>(o);
    playSfx(elefanteSfx, 0.6f);
    post("choqueEnMonstruo");
  }
  if (tag == "TrampolinPixel") {
    apaga<eng::EdgeCollider2D>(o);
    post("choqueEnTrampolin");
  }
  if (tag == "EnergyShop") {
    apaga<eng::EdgeCollider2D>(o);
  }
}

// --- rows with more steps ------------------------------------------------------------------

// Water ends the flight: the chicken vanishes in a splash and is held still until the game
// controller sees it at rest.
void CtrlChicken::caeAlAgua(eng::GameObject& water) {
  post("choqueEnAgua");
  apaga<eng::BoxCollider2D>(water);
  setShown(buttonTurbo, false);
  setShown(rocket, false);
  rocketActivado = false;
  volando = false;
  terminaVehiculos();
  enSuelo = true;
  enBarro = false;
  specialEvent = false;
  apagaDisplayVuelo();
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity({0.f, 0.f});
    chickenRigid->setGravityScale(0.f);
  }
  if (chickenAnim != nullptr) {
    chickenAnim->setEnabled(false);
  }
  if (chicken != nullptr) {
    chicken->transform().setLocalScale({0.f, 0.f});
  }
  // The splash rises from the surface (the water's second child). Our splash template already
  // sprays upwards, so it needs no turn.
  const eng::GameObject* surface = water.child(1);
  spawnSuelto(efectoAgua, (surface != nullptr ? *surface : water).transform().position());
  playSfx(waterSplash, 0.5f);
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity({0.f, 0.f});
  }
  stopSequence("aseguraFin");
  startSequence("aseguraFin", aseguraFin());
}

void CtrlChicken::golpeaPajaro(eng::GameObject& bird) {
  post("choqueEnPajaro");
  const float vx = chickenRigid != nullptr ? chickenRigid->velocity().x : 0.f;
  apaga<eng::EdgeCollider2D>(bird);
  if (auto* anim = bird.getComponent<eng::Animator>()) {
    anim->play("BouncyBirdFlyHit");
  }
  playSfx(birdSound, 0.6f);
  if (!iceCreamActivo && !planeActivo && chickenRigid != nullptr) {
    chickenRigid->setVelocity({vx + vx / 3.f, chickenRigid->velocity().y + kBirdLift});
  }
}

// --- shared steps --------------------------------------------------------------------------

// Breaking through takes a third of the speed; it never throws the chicken backwards.
void CtrlChicken::ralentiza(const eng::ClipRef& sound, float volume) {
  playSfx(sound, volume);
  if (chickenRigid == nullptr) {
    return;
  }
  const eng::Vec2 v = chickenRigid->velocity();
  chickenRigid->setVelocity({std::max(v.x - v.x / 3.f, 0.f), v.y});
}

void CtrlChicken::destroza(eng::GameObject& object, const eng::Prefab& effect) {
  spawnSuelto(effect, object.transform().position());
  engine().destroy(object);
}

void CtrlChicken::revienta(eng::GameObject& object, const eng::ClipRef& sound, float volume) {
  playSfx(sound, volume);
  spawnSuelto(efectoGlobo, object.transform().position());
}

void CtrlChicken::come(eng::GameObject& food, std::string_view aviso) {
  post(aviso);
  apaga<eng::BoxCollider2D>(food);
  playSfx(energySfx, 0.5f);
  ponEnergia(energia() + energyFromFood); // a full bar keeps its maximum
  if (energyBarAnim != nullptr) {
    energyBarAnim->play("EnergyBarRecarga");
  }
  spawnSuelto(itemPickUpEffect, food.transform().position());
  spawnEfecto(itemPickUpEffect, chicken);
  engine().destroy(padreDe(food), kFoodParentDelay);
}

void CtrlChicken::terminaVehiculos() {
  for (std::string_view s : {"cuentaIceCream", "finDeIceCream", "cuentaPlane", "finDePlane"}) {
    stopSequence(s);
  }
  setShown(iceCreamVan, false);
  iceCreamActivo = false;
  setShown(iceCreamButton, false);
  setShown(plane, false);
  setShown(planeButton, false);
  planeActivo = false;
  if (gasBar != nullptr) {
    gasBar->gameObject().setActive(false);
  }
}

// The flap control may still show until the game controller hides it: without wing power it
// no longer pushes.
void CtrlChicken::apagaDisplayVuelo() {
  wingPower = 0.f;
  if (energyBar != nullptr) {
    energyBar->gameObject().setActive(false);
  }
  if (textSpeed != nullptr) {
    textSpeed->gameObject().setActive(false);
  }
}

void CtrlChicken::spawnSuelto(const eng::Prefab& effect, eng::Vec2 position) {
  if (!effect) {
    return;
  }
  eng::GameObject& made = engine().spawn(effect, position);
  engine().destroy(made, ChickenTuning::effectSeconds);
}

// --- the rocket and the magnet -------------------------------------------------------------

eng::Sequence CtrlChicken::cuentaCohete() {
  setShown(rocket, true);
  playSfx(chickenStart, 0.2f);
  enciendeAudio(rocket);
  rocketActivado = true;
  // The fixed step holds the chicken at this speed while the rocket burns.
  rocketPower += chickenRigid != nullptr ? chickenRigid->velocity().x : 0.f;
  co_await eng::wait(rocketTime);

  actualizaRocketPowerLevel();
  rocketActivado = false;
  setShown(rocket, false);
  if (chickenRigid == nullptr) {
    co_return;
  }
  if (!specialEvent) {
    const eng::Vec2 v = chickenRigid->velocity();
    chickenRigid->setVelocity({v.x - rocketPower + kRocketEndBonus, v.y});
  }
  chickenRigid->addForce(kRocketEndPush);
}

eng::Sequence CtrlChicken::cuentaMagnet() {
  magnetActivado = true;
  setShown(magnet, true);
  enciendeAudio(magnet);
  co_await eng::wait(magnetTime);
  setShown(magnet, false);
  magnetActivado = false;
}

} // namespace game
