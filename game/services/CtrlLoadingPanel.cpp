/*
 * Fills the two labels of the loading panel each time it is enabled. One language answer picks
 * both the loading text and the tip table, and the drawn index stays in pointerTip, where the two
 * rotate methods read it. They draw nothing themselves, so calling one again shows the same tip.
 */
#include "game/services/CtrlLoadingPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/services/LanguageChanger.h"

namespace game {

// Both tables are indexed by the same pointerTip, so a tip is added, moved or removed at the same
// place in each, and kTipCount follows. One entry too few would still compile and leave an empty
// last tip; one too many would not compile. Neighbouring literals with no comma between them form
// a single tip.
const std::array<std::string_view, CtrlLoadingPanel::kTipCount> CtrlLoadingPanel::tipsEs = {
    "Mejora tu velocidad máxima para aprovechar \n toda la potencia de tu cañón...",
    "Aprovecha el mar de nubes para \n recuperar de nuevo velocidad de vuelo...",
    "Es mejor usar el aleteo cuando \n vas ascendiendo...",
    "Volar a ras de suelo con el avión \n ayuda a completar ciertas misiones...",
    "¿Atascado con una misión? \n Puedes completarla viendo un anuncio...",
    "El descendiente vivo más cercano del \n Tyranosaurus Rex es la gallina...",
    "Cuidado con el casco SuperOwl \n avanzarás más rápido, pero puedes volver hacia atrás...",
    "Reúne huevos dorados para destruir \n el reactor de producción de 'Chicken Energy'...",
    "Acumula distancia para aumentar tu \n posición en el ranking mundial...",
    "Hay diferentes razas de gallinas capaces de poner \n huevos de colores, desde azul y verde, \n hasta color "
    "chocolate...",
    "Si disparas a máxima potencia, \n harás un disparo perfecto y recibirás \n una bonificación de velocidad "
    "máxima temporal...",
    "Cuánto mayor sea la velocidad máxima \n de un vehículo, mayor será \n la potencia de lanzamiento final...",
};

const std::array<std::string_view, CtrlLoadingPanel::kTipCount> CtrlLoadingPanel::tipsEn = {
    "Upgrade your speed limit to harness \n the full power of your cannon...",
    "Take advantage of the sea of clouds \n to regain flight speed...",
    "It is better to use flapping \n when you are ascending...",
    "Flying at ground level with the plane \n helps to complete some missions...",
    "Stuck on a mission? \n You can complete it by viewing an ad...",
    "The closest living descendant of \n Tyrannosaurus Rex is the chicken ...",
    "Be careful with the SuperOwl helmet \n you will advance faster, but you can go backwards...",
    "Gather golden eggs to destroy \n the 'Chicken Energy' main reactor ...",
    "Accumulate distance to raise \n your position in the world leaderboard...",
    "There are different kinds of chickens capable of laying \n colored eggs, from blue and green \n to chocolate "
    "colored ...",
    "If you shoot at full power, \n you will make a perfect shot and receive \n a temporary speed limit bonus...",
    "The higher speed limit \n of a vehicle, the higher \n final launch power...",
};

namespace {

void showTip(eng::Text* tipText, std::int32_t index,
             const std::array<std::string_view, CtrlLoadingPanel::kTipCount>& tips) {
  // A label that is not set, or an index outside the table, changes nothing: 11 shows the last
  // tip, 12 is refused.
  if (tipText != nullptr && index >= 0 && index < CtrlLoadingPanel::kTipCount) {
    tipText->text = std::string(tips[static_cast<std::size_t>(index)]);
  }
}

} // namespace

void CtrlLoadingPanel::onEnable() {
  // Asked once per showing, so the loading text and the tip cannot come out in different
  // languages.
  const bool english = playerReadsEnglish();
  if (loadingText != nullptr) {
    loadingText->text = english ? "Loading..." : "Cargando...";
  }
  // A fresh draw every showing; the same tip may well come twice in a row.
  pointerTip = engine().random().range(0, kTipCount);
  if (english) {
    rotateTipEn();
  } else {
    rotateTip();
  }
}

void CtrlLoadingPanel::rotateTip() {
  showTip(tipText, pointerTip, tipsEs);
}

void CtrlLoadingPanel::rotateTipEn() {
  showTip(tipText, pointerTip, tipsEn);
}

} // namespace game
