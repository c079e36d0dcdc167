#pragma once

// The event counters the missions count, in the quest controller's order, each with the
// notification that steps it. The quest store keeps the same counters (and one more, which
// nothing counts) under the same names.
#define VORTELAN_QUEST_COUNTERS(X)                                                                                     \
  X(choquesAgua, "choqueEnAgua")                                                                                       \
  X(choquesBarro, "choqueEnBarro")                                                                                     \
  X(choquesSeta, "choqueEnSeta")                                                                                       \
  X(vecesCohete, "coheteUsado")                                                                                        \
  X(vecesIman, "imanUsado")                                                                                            \
  X(vecesBarril, "barrilUsado")                                                                                        \
  X(choquesCerdo, "choqueEnCerdo")                                                                                     \
  X(choquesVaca, "choqueEnVaca")                                                                                       \
  X(choquesOveja, "choqueEnOveja")                                                                                     \
  X(choquesCaja, "choqueEnCaja")                                                                                       \
  X(choquesBomba, "choqueEnBomba")                                                                                     \
  X(choquesGlobo, "choqueEnGlobo")                                                                                     \
  X(vecesHuevoSorpresa, "choqueHuevoSorpresa")                                                                         \
  X(vecesFurgoneta, "furgonetaUsada")                                                                                  \
  X(vecesAvion, "avionetaUsada")                                                                                       \
  X(choquesPajaro, "choqueEnPajaro")                                                                                   \
  X(choquesBloqueDeHielo, "choqueEnBloqueDeHielo")                                                                     \
  X(choquesAlce, "choqueEnAlce")                                                                                       \
  X(choquesTormenta, "choqueEnTormenta")                                                                               \
  X(choquesCamello, "choqueEnCamello")                                                                                 \
  X(snowMansDestruidos, "snowmanDestruido")                                                                            \
  X(vasijasDestruidas, "vasijaDestruida")                                                                              \
  X(choquesBloquesDePiedra, "choqueEnBloqueDePiedra")                                                                  \
  X(choquesZombie, "choqueEnZombie")                                                                                   \
  X(choquesTumba, "choqueEnTumba")                                                                                     \
  X(choquesFantasma, "choqueEnFantasma")                                                                               \
  X(choquesCaldero, "choqueEnCaldero")                                                                                 \
  X(choquesLeon, "choqueEnLeon")                                                                                       \
  X(choquesElefante, "choqueEnElefante")                                                                               \
  X(choquesEsqueleto, "choqueEnEsqueleto")                                                                             \
  X(choquesTrampolin, "choqueEnTrampolin")                                                                             \
  X(choquesCajaPixel, "choqueEnCajaPixel")                                                                             \
  X(choquesMonstruo, "choqueEnMonstruo")                                                                               \
  X(pocionesDestruidas, "pocionDestruida")                                                                             \
  X(choquesBarrilEnergy, "choqueEnBarrilEnergy")                                                                       \
  X(choquesSkullKnight, "choqueEnSkullKnight")                                                                         \
  X(choquesPelotaPlaya, "choqueEnPelotaDePlaya")                                                                       \
  X(camionesDestruidos, "camionDestruido")                                                                             \
  X(turbinasDestruidas, "turbinaDestruida")                                                                            \
  X(cientificosDestruidos, "cientificoDestruido")                                                                      \
  X(vecesArmaX, "armaXUsada")                                                                                          \
  X(lecheComida, "comiendoLeche")                                                                                      \
  X(heladoComido, "comiendoHelado")                                                                                    \
  X(kebabComido, "comiendoKebab")                                                                                      \
  X(heladoMonsterComido, "comiendoHeladoMonster")                                                                      \
  X(algodonComido, "comiendoAlgodon")                                                                                  \
  X(sandiaComida, "comiendoSandia")                                                                                    \
  X(musloComido, "comiendoMuslo")                                                                                      \
  X(brazoComido, "comiendoBrazo")                                                                                      \
  X(burguerComida, "comiendoBurguer")                                                                                  \
  X(partidasJugadas, "inicioPartida")                                                                                  \
  X(perfectShots, "disparoPerfecto")
