/*
 * Checks how a component picks one of two language variants of the same text or picture and
 * switches the other off. StoreOnLocale supplies an engine and a game state for a given system
 * locale, makePair() builds the objects, and stepping a frame lets the component start, which is
 * when it decides. Nothing can be expected of the variants before that frame.
 */
#include <gtest/gtest.h>

#include "StoreOnLocale.h"
#include "game/services/LanguageChanger.h"

namespace game {
namespace {

// A pair of variants under a group, as the scene makes a translated text or picture.
struct Pair {
  eng::GameObject* group = nullptr;
  eng::GameObject* es = nullptr;
  eng::GameObject* en = nullptr;
};

// The group is switched off, if asked, inside the same build, so a hidden pair never gets a frame
// in which it could start.
Pair makePair(eng::Engine& engine, bool startActive = true) {
  Pair p;
  engine.build([&] {
    p.group = &engine.createObject("Titulo");
    p.es = &engine.createObject("TituloEs", p.group);
    p.en = &engine.createObject("TituloEn", p.group);
    auto& changer = p.group->addComponent<LanguageChanger>();
    changer.textEs = p.es;
    changer.textEn = p.en;
    p.group->setActive(startActive);
  });
  return p;
}

TEST(LanguageChangerTest, OnlySpanishSystemsGetTheSpanishVariant) {
  struct Case {
    const char* locale;
    bool spanish;
  };
  // The language part of the locale decides, not the country: eu_ES is in Spain but gets the
  // English variant, while es_MX gets the Spanish one.
  const Case cases[] = {
      {"es_ES.UTF-8", true},  {"es_MX", true},        {"es", true},
      {"en_GB.UTF-8", false}, {"fr_FR.UTF-8", false}, {"de_DE", false},
      {"pt_BR", false},       {"C", false},           {"", false},
      {"eu_ES.UTF-8", false},
  };
  for (const Case& c : cases) {
    StoreOnLocale run(c.locale);
    const Pair p = makePair(*run.engine);
    run.engine->stepFrames(1);
    EXPECT_EQ(p.es->activeSelf(), c.spanish) << c.locale;
    EXPECT_EQ(p.en->activeSelf(), !c.spanish) << c.locale;
  }
}

TEST(LanguageChangerTest, DecidesOnceWhenItStartsAndNotAgain) {
  StoreOnLocale run("en_US.UTF-8");
  const Pair p = makePair(*run.engine, false);
  run.engine->stepFrames(2);
  // A hidden page has not started: both variants are as the scene made them.
  EXPECT_TRUE(p.es->activeSelf());
  EXPECT_TRUE(p.en->activeSelf());

  p.group->setActive(true);
  run.engine->stepFrames(1);
  EXPECT_FALSE(p.es->activeSelf());
  EXPECT_TRUE(p.en->activeSelf());

  // The stored language changes and the group goes off and on again. Enabling it a second time
  // must not repeat the decision made at the first start.
  run.estado->languageDetected = 0;
  p.group->setActive(false);
  p.group->setActive(true);
  run.engine->stepFrames(1);
  EXPECT_FALSE(p.es->activeSelf()) << "a later change of language does not reach it";
  EXPECT_TRUE(p.en->activeSelf());
}

TEST(LanguageChangerTest, AMissingVariantIsSkipped) {
  StoreOnLocale run("es_ES.UTF-8");
  eng::GameObject* es = nullptr;
  run.engine->build([&] {
    auto& group = run.engine->createObject("SoloEs");
    es = &run.engine->createObject("SoloEsEs", &group);
    // Starts hidden so that being active afterwards can only come from the component. textEn is
    // left null, and that must not stop the Spanish variant from being shown.
    es->setActive(false);
    group.addComponent<LanguageChanger>().textEs = es;
  });
  run.engine->stepFrames(1);
  EXPECT_TRUE(es->activeSelf());
}

} // namespace
} // namespace game
