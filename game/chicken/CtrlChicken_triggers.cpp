// The chicken's trigger contacts: what it picks up, breaks or falls into. The rows are tested in
// a fixed order and are not exclusive: a tag that two rows carry ("BouncyBird") runs both.
#include <algorithm>
#include <array>
#include <cstdint>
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

// --- the trigger table ---------------------------------------------------------------------

namespace {

// When a row applies, besides its tag.
enum class Cuando : std::uint8_t {
  Siempre,
  SinEvento, // no scripted event owns the chicken
  FueraDeVehiculo,
  VehiculoLibre, // no vehicle running and no scripted event: one vehicle at a time
  EnVehiculo,
};

bool cumple(const CtrlChicken& c, Cuando cuando) {
  const bool enVehiculo = c.iceCreamActivo || c.planeActivo;
  switch (cuando) {
  case Cuando::Siempre:
    return true;
  case Cuando::SinEvento:
    return !c.specialEvent;
  case Cuando::FueraDeVehiculo:
    return !enVehiculo;
  case Cuando::VehiculoLibre:
    return !enVehiculo && !c.specialEvent;
  case Cuando::EnVehiculo:
    return enVehiculo;
  }
  return false;
}

// One effect of a row; a row runs its effects in order.
struct Efecto {
  enum class Tipo : std::uint8_t {
    Ninguno,
    Avisa,            // posts `aviso`
    ApagaCaja,        // switches off the object's box collider
    ApagaCirculo,     // ... its circle collider
    ApagaBorde,       // ... its edge collider
    ApagaSprite,      // hides its sprite
    EnciendeAnimator, // starts its animator
    Muestra,          // shows the chicken's `objeto`
    Suena,            // plays `sonido` at `valor`
    Ralentiza,        // slows the chicken down, with `sonido` at `valor`
    Destroza,         // spawns `efecto` where the object is and destroys it
    Revienta,         // plays `sonido` at `valor` and spawns efectoGlobo where the object is
    Come,             // eats the object, posting `aviso`
    QuitaPadre,       // destroys the object's holder `valor` seconds later
    Quita,            // destroys the object `valor` seconds later
    Paso,             // a longer step of the chicken's
  };
  Tipo tipo = Tipo::Ninguno;
  std::string_view aviso;
  eng::ClipRef CtrlChicken::*sonido = nullptr;
  eng::Prefab CtrlChicken::*efecto = nullptr;
  eng::GameObject* CtrlChicken::*objeto = nullptr;
  void (CtrlChicken::*paso)(eng::GameObject&) = nullptr;
  float valor = 0.f;
};

using Tipo = Efecto::Tipo;
using C = CtrlChicken;
using enum Cuando;

// The words of the table's rows.
constexpr Efecto de(Tipo tipo) {
  Efecto e;
  e.tipo = tipo;
  return e;
}
constexpr Efecto conAviso(Tipo tipo, std::string_view aviso) {
  Efecto e = de(tipo);
  e.aviso = aviso;
  return e;
}
constexpr Efecto conSonido(Tipo tipo, eng::ClipRef C::*sonido, float volumen) {
  Efecto e = de(tipo);
  e.sonido = sonido;
  e.valor = volumen;
  return e;
}
constexpr Efecto conEspera(Tipo tipo, float segundos) {
  Efecto e = de(tipo);
  e.valor = segundos;
  return e;
}

constexpr Efecto avisa(std::string_view aviso) {
  return conAviso(Tipo::Avisa, aviso);
}
constexpr Efecto apagaCaja = de(Tipo::ApagaCaja);
constexpr Efecto apagaCirculo = de(Tipo::ApagaCirculo);
constexpr Efecto apagaBorde = de(Tipo::ApagaBorde);
constexpr Efecto ocultaSprite = de(Tipo::ApagaSprite);
constexpr Efecto animaObjeto = de(Tipo::EnciendeAnimator);
constexpr Efecto muestra(eng::GameObject* C::*objeto) {
  Efecto e = de(Tipo::Muestra);
  e.objeto = objeto;
  return e;
}
constexpr Efecto suena(eng::ClipRef C::*sonido, float volumen) {
  return conSonido(Tipo::Suena, sonido, volumen);
}
constexpr Efecto frena(eng::ClipRef C::*sonido, float volumen) {
  return conSonido(Tipo::Ralentiza, sonido, volumen);
}
constexpr Efecto rompe(eng::Prefab C::*efecto) {
  Efecto e = de(Tipo::Destroza);
  e.efecto = efecto;
  return e;
}
constexpr Efecto estalla(eng::ClipRef C::*sonido, float volumen) {
  return conSonido(Tipo::Revienta, sonido, volumen);
}
constexpr Efecto comida(std::string_view aviso) {
  return conAviso(Tipo::Come, aviso);
}
constexpr Efecto quitaPadre(float segundos) {
  return conEspera(Tipo::QuitaPadre, segundos);
}
constexpr Efecto quita(float segundos) {
  return conEspera(Tipo::Quita, segundos);
}
constexpr Efecto paso(void (C::*paso)(eng::GameObject&)) {
  Efecto e = de(Tipo::Paso);
  e.paso = paso;
  return e;
}

} // namespace

struct CtrlChicken::FilaDeContacto {
  std::string_view tag;
  Cuando cuando;
  std::array<Efecto, 7> efectos;
};

// Every row is tested in this order and rows are not exclusive: "BouncyBird" out of a vehicle
// bounces, and in one it is also driven through. The corn counts as milk. What a vehicle drives
// through is solid out of one and meets the chicken as a collision; a vehicle switches its edge
// off and drives through, and the event still counts.
// clang-format off
const CtrlChicken::FilaDeContacto CtrlChicken::kFilasDeContacto[] = {
    {"Moneda",         Siempre,         {suena(&C::coinsSfx, 0.2f), apagaCirculo, ocultaSprite,
                                         paso(&C::cuentaMoneda)}},
    {"Agua",           Siempre,         {paso(&C::caeAlAgua)}},
    {"Barro",          Siempre,         {avisa("choqueEnBarro"), suena(&C::barroSound, 0.15f)}},
    {"Rocket",         SinEvento,       {avisa("coheteUsado"), animaObjeto, apagaCirculo, paso(&C::arrancaCohete)}},
    {"Magnet",         SinEvento,       {avisa("imanUsado"), animaObjeto, apagaCirculo, paso(&C::arrancaIman)}},
    {"Barril",         FueraDeVehiculo, {paso(&C::sueltaCohete), avisa("barrilUsado")}},
    {"Caja",           Siempre,         {avisa("choqueEnCaja"), apagaCaja, rompe(&C::efectoCajaRota),
                                         frena(&C::cajaRotaSfx, 0.4f)}},
    {"BloqueHielo",    Siempre,         {avisa("choqueEnBloqueDeHielo"), apagaCaja, rompe(&C::efectoHieloRoto),
                                         frena(&C::iceBreakSfx, 0.4f)}},
    {"Vasija",         Siempre,         {avisa("vasijaDestruida"), apagaCaja, rompe(&C::efectoCajaRota),
                                         suena(&C::vasijaSfx, 0.2f)}},
    {"Pocion",         Siempre,         {avisa("pocionDestruida"), apagaCaja, rompe(&C::efectoCajaRota),
                                         suena(&C::vasijaSfx, 0.2f)}},
    {"BouncyBird",     Siempre,         {paso(&C::golpeaPajaro)}},
    {"BloquePiedra",   Siempre,         {avisa("choqueEnBloqueDePiedra"), apagaCaja, rompe(&C::efectoCajaRota),
                                         frena(&C::cajaRotaSfx, 0.4f)}},
    {"Globo",          Siempre,         {avisa("choqueEnGlobo"), apagaCaja, suena(&C::balloonPop, 0.3f),
                                         estalla(&C::cajaRotaSfx, 0.2f), paso(&C::explotaGlobo), quitaPadre(0.5f),
                                         quita(0.2f)}},
    {"PelotaPlaya",    Siempre,         {avisa("choqueEnPelotaDePlaya"), apagaCirculo, ocultaSprite,
                                         estalla(&C::cajaRotaSfx, 0.2f)}},
    {"HuevoSorpresa",  Siempre,         {apagaCirculo, suena(&C::balloonPop, 0.3f), estalla(&C::huevoSorpresaSfx, 0.5f),
                                         quitaPadre(0.1f), avisa("huevoSorpresaRecogido"),
                                         avisa("choqueHuevoSorpresa")}},
    {"Maiz",           Siempre,         {comida("comiendoLeche")}},
    {"Helado",         Siempre,         {comida("comiendoHelado")}},
    {"Kebab",          Siempre,         {comida("comiendoKebab")}},
    {"HeladoMonster",  Siempre,         {comida("comiendoHeladoMonster")}},
    {"Algodon",        Siempre,         {comida("comiendoAlgodon")}},
    {"Sandia",         Siempre,         {comida("comiendoSandia")}},
    {"Muslo",          Siempre,         {comida("comiendoMuslo")}},
    {"Brazo",          Siempre,         {comida("comiendoBrazo")}},
    {"Burguer",        Siempre,         {comida("comiendoBurguer")}},
    {"SnowMan",        Siempre,         {avisa("snowmanDestruido"), apagaCaja, suena(&C::snowSfx, 0.6f),
                                         rompe(&C::efectoHieloRoto)}},
    {"Tumba",          Siempre,         {avisa("choqueEnTumba"), apagaCaja, rompe(&C::efectoCajaRota),
                                         suena(&C::vasijaSfx, 0.2f)}},
    {"SkullKnight",    Siempre,         {avisa("choqueEnSkullKnight"), apagaCaja, rompe(&C::efectoZombiRoto),
                                         suena(&C::skullSfx, 0.6f)}},
    {"EnergyBarrel",   Siempre,         {avisa("choqueEnBarrilEnergy"), apagaCaja, rompe(&C::efectoCajaRota),
                                         suena(&C::calderoSfx, 0.6f)}},
    {"Caldero",        Siempre,         {avisa("choqueEnCaldero"), apagaCaja, rompe(&C::efectoZombiRoto),
                                         frena(&C::calderoSfx, 0.6f)}},
    {"CajaPixel",      Siempre,         {avisa("choqueEnCajaPixel"), apagaCaja, rompe(&C::efectoCajaRota),
                                         frena(&C::cajaRotaSfx, 0.2f)}},
    {"IceCreamItem",   VehiculoLibre,   {avisa("furgonetaUsada"), muestra(&C::iceCreamVan), apagaCirculo,
                                         paso(&C::arrancaFurgoneta)}},
    {"PlaneItem",      VehiculoLibre,   {avisa("avionetaUsada"), muestra(&C::plane), apagaCirculo,
                                         paso(&C::arrancaAvioneta)}},
    {"Seta",           EnVehiculo,      {apagaBorde, avisa("choqueEnSeta")}},
    {"BouncyBird",     EnVehiculo,      {apagaBorde, avisa("choqueEnPajaro")}},
    {"BouncyFish",     EnVehiculo,      {apagaBorde}},
    {"Cerdo",          EnVehiculo,      {apagaBorde, suena(&C::pigSfx, 0.6f), avisa("choqueEnCerdo")}},
    {"Vaca",           EnVehiculo,      {apagaBorde, avisa("choqueEnVaca"), suena(&C::vacaSfx, 0.6f)}},
    {"Alce",           EnVehiculo,      {apagaBorde, avisa("choqueEnAlce"), suena(&C::alceSfx, 0.6f)}},
    {"Camel",          EnVehiculo,      {apagaBorde, avisa("choqueEnCamello"), suena(&C::camelSfx, 0.6f)}},
    {"Oveja",          EnVehiculo,      {apagaBorde, suena(&C::sheepSfx, 0.6f), avisa("choqueEnOveja")}},
    {"Fantasma",       EnVehiculo,      {apagaBorde, suena(&C::fantasmaSfx, 1.f), avisa("choqueEnFantasma")}},
    {"Zombi",          EnVehiculo,      {suena(&C::zombiSfx, 0.6f), rompe(&C::efectoZombiRoto),
                                         avisa("choqueEnZombie")}},
    {"Esqueleto",      EnVehiculo,      {suena(&C::skullSfx, 0.6f), rompe(&C::efectoCajaRota),
                                         avisa("choqueEnEsqueleto")}},
    {"Leon",           EnVehiculo,      {apagaBorde, suena(&C::leonSfx, 0.6f), avisa("choqueEnLeon")}},
    {"Elefante",       EnVehiculo,      {apagaBorde, suena(&C::elefanteSfx, 0.6f), avisa("choqueEnElefante")}},
    // Driven through, the monster trumpets like the elephant; bounced on, it growls (collisions).
    {"Monster",        EnVehiculo,      {apagaBorde, suena(&C::elefanteSfx, 0.6f), avisa("choqueEnMonstruo")}},
    {"TrampolinPixel", EnVehiculo,      {apagaBorde, avisa("choqueEnTrampolin")}},
    {"EnergyShop",     EnVehiculo,      {apagaBorde}},
    // The final area catches the chicken whatever it carries (CtrlChicken_armaX.cpp).
    {"AreaFinal",      Siempre,         {paso(&C::entraAreaFinal)}},
    {"ArmaX",          Siempre,         {paso(&C::tomaArmaX)}},
    {"FinalShotArea",  Siempre,         {paso(&C::paraArmaX)}},
    {"FinalShotPos",   Siempre,         {paso(&C::llegaAPosicionFinal)}},
};
// clang-format on

void CtrlChicken::aplicaFila(const FilaDeContacto& fila, eng::GameObject& o) {
  for (const Efecto& e : fila.efectos) {
    switch (e.tipo) {
    case Tipo::Ninguno:
      return; // the row's effects are over
    case Tipo::Avisa:
      post(e.aviso);
      break;
    case Tipo::ApagaCaja:
      apaga<eng::BoxCollider2D>(o);
      break;
    case Tipo::ApagaCirculo:
      apaga<eng::CircleCollider2D>(o);
      break;
    case Tipo::ApagaBorde:
      apaga<eng::EdgeCollider2D>(o);
      break;
    case Tipo::ApagaSprite:
      apaga<eng::SpriteRenderer>(o);
      break;
    case Tipo::EnciendeAnimator:
      enciendeAnimator(o);
      break;
    case Tipo::Muestra:
      setShown(this->*e.objeto, true);
      break;
    case Tipo::Suena:
      playSfx(this->*e.sonido, e.valor);
      break;
    case Tipo::Ralentiza:
      ralentiza(this->*e.sonido, e.valor);
      break;
    case Tipo::Destroza:
      destroza(o, this->*e.efecto);
      break;
    case Tipo::Revienta:
      revienta(o, this->*e.sonido, e.valor);
      break;
    case Tipo::Come:
      come(o, e.aviso);
      break;
    case Tipo::QuitaPadre:
      engine().destroy(padreDe(o), e.valor);
      break;
    case Tipo::Quita:
      engine().destroy(o, e.valor);
      break;
    case Tipo::Paso:
      (this->*e.paso)(o);
      break;
    }
  }
}

// --- the contacts --------------------------------------------------------------------------

void CtrlChicken::onTriggerBegin(eng::Collider2D& other) {
  if (!volando) {
    return; // in the water: the flight is over
  }
  eng::GameObject& o = other.gameObject();
  for (const FilaDeContacto& fila : kFilasDeContacto) {
    if (o.compareTag(fila.tag) && cumple(*this, fila.cuando)) {
      aplicaFila(fila, o);
    }
  }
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

void CtrlChicken::cuentaMoneda(eng::GameObject& /*coin*/) {
  ++coinsCollected;
}

// A second rocket starts its time again; the one before never ends this one early.
void CtrlChicken::arrancaCohete(eng::GameObject& /*item*/) {
  stopSequence("cuentaCohete");
  startSequence("cuentaCohete", cuentaCohete());
}

void CtrlChicken::arrancaIman(eng::GameObject& /*item*/) {
  stopSequence("cuentaMagnet");
  startSequence("cuentaMagnet", cuentaMagnet());
}

// The barrel takes the chicken from here; a running rocket's time still runs out.
void CtrlChicken::sueltaCohete(eng::GameObject& /*barrel*/) {
  rocketActivado = false;
  setShown(rocket, false);
}

void CtrlChicken::explotaGlobo(eng::GameObject& balloon) {
  if (auto* anim = balloon.getComponent<eng::Animator>()) {
    anim->setBool("aExplotar", true);
  }
}

// The vehicles are driven in CtrlChicken_vehicles.cpp; the first ride of each shows how.
void CtrlChicken::arrancaFurgoneta(eng::GameObject& /*item*/) {
  startSequence("cuentaIceCream", cuentaIceCream());
  const EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado != nullptr && estado->firstTimeVan) {
    muestraGuia(howToDriveEs, howToDriveEN);
  }
}

void CtrlChicken::arrancaAvioneta(eng::GameObject& /*item*/) {
  startSequence("cuentaPlane", cuentaPlane());
  const EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado != nullptr && estado->firstTimePlane) {
    muestraGuia(howToFlyEs, howToFlyEN);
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
