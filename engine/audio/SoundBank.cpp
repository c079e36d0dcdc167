#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/audio/Synth.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
bool safeName(std::string_view name) {
  // Names come from code, but a name must never climb out of the folder.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}
} // namespace

SoundBank::SoundBank(std::string folder) : folder_(std::move(folder)) {}

ClipRef SoundBank::get(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) {
    return it->second;
  }
  const std::string key(name);
  const std::string path = folder_ + "/" + key + ".json";
  ClipRef clip;
  if (!safeName(name)) {
    log::warning("Sound name \"" + key + "\" is not a recipe of " + folder_ + ": it plays as silence");
    clip = Synth::silence(key);
  } else if (std::optional<SoundRecipe> recipe = Synth::readFile(path, key)) {
    clip = fromRecipe(*recipe, path);
  } else {
    clip = Synth::silence(key);
  }
  clip = AudioClip::toInt16(*clip);
  clips_.emplace(key, clip);
  return clip;
}

ClipRef SoundBank::fromRecipe(const SoundRecipe& recipe, const std::string& path) const {
  return lengthsOnly_ ? Synth::lengthOnly(recipe) : Synth::toClip(recipe.name, Synth::render(recipe), path);
}

void SoundBank::loadAll() {
  // Recipes are read here (the log is written on this thread only); the renderings, which
  // are most of the work and touch nothing shared, are spread over the cores.
  struct Job {
    std::string name;
    std::string path;
    SoundRecipe recipe;
    ClipRef clip;
    bool silent = false;
  };
  std::vector<Job> jobs;
  for (const std::string& n : recipeNames()) {
    if (loaded(n)) {
      continue;
    }
    std::string path = folder_ + "/" + n + ".json";
    if (std::optional<SoundRecipe> recipe = Synth::readFile(path, n)) {
      jobs.push_back({n, std::move(path), std::move(*recipe), {}});
    } else {
      clips_.emplace(n, Synth::silence(n));
    }
  }
  if (lengthsOnly_) {
    for (const Job& job : jobs) {
      clips_.emplace(job.name, Synth::lengthOnly(job.recipe));
    }
    return;
  }
  // The long renderings (tunes) go first, so no core is left with one at the end.
  std::stable_partition(jobs.begin(), jobs.end(),
                        [](const Job& j) { return j.recipe.kind == SoundRecipe::Kind::Tune; });
  std::atomic<std::size_t> next{0};
  auto work = [&jobs, &next] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      Job& job = jobs[i];
      Synth::Rendered rendered = Synth::render(job.recipe);
      job.silent = rendered.silent;
      // The 16-bit copy is made here too: it is a pass over every sample.
      job.clip = AudioClip::toInt16(AudioClip(job.name, rendered.channels, std::move(rendered.samples)));
    }
  };
  {
    const std::size_t helpers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), jobs.size());
    std::vector<std::jthread> threads;
    for (std::size_t t = 1; t < helpers; ++t) {
      threads.emplace_back(work);
    }
    work();
  }
  for (Job& job : jobs) {
    if (job.silent) {
      Synth::warnSilent(job.path);
    }
    clips_.emplace(job.name, std::move(job.clip));
  }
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
