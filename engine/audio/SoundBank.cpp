#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/audio/ClipJob.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthWorkers.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
bool safeName(std::string_view name) {
  // Names come from code, but a name must never climb out of the folder.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}
} // namespace

SoundBank::SoundBank(std::string folder) : SoundBank(std::move(folder), SynthWorkers::shared()) {}

SoundBank::SoundBank(std::string folder, SynthWorkers& workers) : folder_(std::move(folder)), workers_(&workers) {}

ClipRef SoundBank::get(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) {
    return it->second;
  }
  return make(std::string(name));
}

ClipRef SoundBank::make(const std::string& name) {
  const std::string path = folder_ + "/" + name + ".json";
  ClipRef clip;
  if (!safeName(name)) {
    log::warning("Sound name \"" + name + "\" is not a recipe of " + folder_ + ": it plays as silence");
    clip = AudioClip::toInt16(*Synth::silence(name));
  } else if (std::optional<SoundRecipe> recipe = Synth::readFile(path, name)) {
    clip = fromRecipe(std::move(*recipe), path);
  } else {
    clip = AudioClip::toInt16(*Synth::silence(name));
  }
  clips_.emplace(name, clip);
  return clip;
}

ClipRef SoundBank::fromRecipe(SoundRecipe recipe, const std::string& path) {
  if (lengthsOnly_) {
    return Synth::lengthOnly(recipe);
  }
  // The recipe is read here (the log is written on this thread only); the rendering and its
  // 16-bit copy, which are the work and touch nothing shared, on a worker.
  const int channels = recipe.stereo ? 2 : 1;
  const AudioClip::LengthOnly length{Synth::framesOf(recipe)};
  std::string name = recipe.name;
  auto silent = std::make_shared<std::atomic<bool>>(false);
  auto job = std::make_shared<ClipJob>([recipe = std::move(recipe), silent, count = synthesized_] {
    Synth::Rendered rendered = Synth::render(recipe);
    silent->store(rendered.silent);
    ++*count;
    return AudioClip::toInt16(AudioClip(recipe.name, rendered.channels, std::move(rendered.samples)));
  });
  ClipRef clip = std::make_shared<const AudioClip>(std::move(name), channels, length, job);
  making_.push_back({clip, path, std::move(silent)});
  workers_->add(std::move(job));
  return clip;
}

void SoundBank::startAll() {
  std::vector<std::string> names = recipeNames();
  std::erase_if(names, [this](const std::string& n) { return loaded(n); });
  // Tunes last: the effects are quick, and are what the first moments of play ask for.
  std::vector<std::pair<std::string, SoundRecipe>> tunes;
  for (const std::string& n : names) {
    const std::string path = folder_ + "/" + n + ".json";
    std::optional<SoundRecipe> recipe = Synth::readFile(path, n);
    if (!recipe) {
      clips_.emplace(n, AudioClip::toInt16(*Synth::silence(n)));
    } else if (recipe->kind == SoundRecipe::Kind::Tune) {
      tunes.emplace_back(n, std::move(*recipe));
    } else {
      clips_.emplace(n, fromRecipe(std::move(*recipe), path));
    }
  }
  for (auto& [n, recipe] : tunes) {
    clips_.emplace(n, fromRecipe(std::move(recipe), folder_ + "/" + n + ".json"));
  }
}

void SoundBank::loadAll() {
  startAll();
  // This thread lends a hand, then waits for what the workers are still making.
  while (workers_->runOne()) {
  }
  for (const Making& m : making_) {
    (void)m.clip->sample(0);
  }
  update();
}

void SoundBank::update() {
  if (workers_->threads() == 0) {
    // No threads to make clips on (a page without them): one clip a frame, here.
    workers_->runOne();
  }
  std::erase_if(making_, [](const Making& m) {
    if (!m.clip->ready()) {
      return false;
    }
    if (m.silent->load()) {
      Synth::warnSilent(m.path);
    }
    return true;
  });
}

std::vector<std::string> SoundBank::recipeNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    if (entry.path().extension() == ".json") {
      names.push_back(entry.path().stem().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

void SoundBank::add(std::string name, ClipRef clip) {
  clips_[std::move(name)] = std::move(clip);
}

} // namespace eng
