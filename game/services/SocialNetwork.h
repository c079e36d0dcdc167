#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"

namespace eng {
class Engine;
}

namespace game {

// What a call to the social network answers: an error text (empty when it went well), the raw
// text of the answer, and its top-level text fields decoded.
struct SocialResult {
  std::string error;
  std::string raw;
  std::map<std::string, std::string, std::less<>> dictionary;
};

struct SocialAccessToken {
  std::string userId;
  std::vector<std::string> permissions; // as granted, in the token's order
};

// The social network's SDK as the game uses it. Answers come through the callbacks, on the
// game's thread.
class SocialNetworkBackend {
public:
  using Callback = std::function<void(const SocialResult&)>;
  virtual ~SocialNetworkBackend() = default;
  [[nodiscard]] virtual bool isInitialized() const = 0;
  [[nodiscard]] virtual bool isLoggedIn() const = 0;
  virtual void init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void logInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) = 0;
  [[nodiscard]] virtual SocialAccessToken currentAccessToken() const = 0;
  // A GET of the graph path ("/me?fields=name", "/me/friends").
  virtual void graphRequest(const std::string& path, Callback done) = 0;
  virtual void shareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                         const std::string& photoUrl, Callback done) = 0;
  virtual void appRequest(const std::string& message, Callback done) = 0;
};

// Where the game finds the social network: engine.service<SocialNetwork>().sdk(). It lives as
// long as the engine, so a login carries over every load of "GameScene".
class SocialNetwork : public eng::EngineService {
public:
  explicit SocialNetwork(eng::Engine& /*engine*/);
  ~SocialNetwork() override;

  // The back end chosen in the settings; with none, initialising fails.
  void setBackend(std::unique_ptr<SocialNetworkBackend> backend);
  [[nodiscard]] SocialNetworkBackend& sdk() { return *backend_; }

private:
  std::unique_ptr<SocialNetworkBackend> backend_;
};

// The `none` back end: the network never initialises, so the game never logs in.
class NoSocialNetwork : public SocialNetworkBackend {
public:
  [[nodiscard]] bool isInitialized() const override { return false; }
  [[nodiscard]] bool isLoggedIn() const override { return false; }
  void init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
  void logInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) override;
  [[nodiscard]] SocialAccessToken currentAccessToken() const override { return {}; }
  void graphRequest(const std::string& path, Callback done) override;
  void shareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                 const std::string& photoUrl, Callback done) override;
  void appRequest(const std::string& message, Callback done) override;
};

} // namespace game
