#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace eng {

class SynthWorkers;

// The game's clips by name, made from the recipes of one folder ("boing" is boing.json), each
// once. A clip is handed out as soon as its recipe is read, with its length; its samples are
// synthesized on the sound workers (SynthWorkers), so no frame waits for them: a mixer plays
// it once they are made, and whatever reads them first makes or waits for them. Clips are
// kept as 16-bit samples: half the memory of floats, and what the sound card plays anyway.
class SoundBank {
public:
  // Made on the process's workers, or on the given ones.
  explicit SoundBank(std::string folder);
  SoundBank(std::string folder, SynthWorkers& workers);

  [[nodiscard]] const std::string& folder() const { return folder_; }
  // The clip of that name; a missing or broken recipe gives one warning and a silent clip.
  [[nodiscard]] ClipRef get(std::string_view name);
  // Hands every recipe of the folder to the workers (those not asked for yet); returns at once.
  void startAll();
  // Synthesizes every recipe of the folder that is not made yet, and returns once all are.
  void loadAll();
  // Once a frame, on the main thread: the warnings of clips made since (a recipe that came out
  // silent); with workers that have no threads, the next clip is made here.
  void update();
  // Clips whose samples this bank had synthesized so far (not those kept as lengths only).
  [[nodiscard]] std::size_t synthesized() const { return synthesized_->load(); }
  // The recipes in the folder, sorted.
  [[nodiscard]] std::vector<std::string> recipeNames() const;
  // Puts a clip made elsewhere under a name (replacing a recipe's).
  void add(std::string name, ClipRef clip);
  [[nodiscard]] bool loaded(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  // For a run that plays no sound (headless, pictures): clips made from now on have their
  // length only (AudioClip::LengthOnly), which costs no synthesis. Made clips stay as they are.
  void setLengthsOnly(bool on) { lengthsOnly_ = on; }
  [[nodiscard]] bool lengthsOnly() const { return lengthsOnly_; }

private:
  // A clip being made: the warning for a silent one is written here, on the main thread.
  struct Making {
    ClipRef clip;
    std::string path;
    std::shared_ptr<std::atomic<bool>> silent;
  };
  [[nodiscard]] ClipRef fromRecipe(SoundRecipe recipe, const std::string& path);
  ClipRef make(const std::string& name);

  std::string folder_;
  SynthWorkers* workers_;
  bool lengthsOnly_ = false;
  std::map<std::string, ClipRef, std::less<>> clips_;
  std::vector<Making> making_;
  // Shared with the jobs, which may finish after the bank is gone.
  std::shared_ptr<std::atomic<std::size_t>> synthesized_ = std::make_shared<std::atomic<std::size_t>>(0);
};

} // namespace eng
