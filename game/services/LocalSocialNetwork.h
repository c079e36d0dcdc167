#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/services/SocialNetwork.h"

namespace eng {
class Engine;
}

namespace game {

// The `local` social network: an optional profile file in the data folder stands for the
// player's account on the network:
//   {"id": "1001", "name": "Ana Pérez", "first_name": "Ana", "last_name": "Pérez",
//    "permissions": ["public_profile", "email", "user_friends"],
//    "friends": [{"id": "2002", "name": "Luis"}], "invitable_friends": [{"name": "Marta"}]}
// With no file there is no account and a login fails; a file that is not such an object makes
// the login fail naming what is wrong. Sharing opens the link in the browser and copies the
// text and the link to the clipboard; an app request shows its message on screen.
class LocalSocialNetwork : public SocialNetworkBackend {
public:
  static constexpr const char* kFileName = "social_profile.json";

  LocalSocialNetwork(eng::Engine& engine, std::string profilePath);

  [[nodiscard]] bool isInitialized() const override { return initialized_; }
  [[nodiscard]] bool isLoggedIn() const override { return profile_.has_value(); }
  void init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
  void logInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) override;
  [[nodiscard]] SocialAccessToken currentAccessToken() const override;
  void graphRequest(const std::string& path, Callback done) override;
  void shareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                 const std::string& photoUrl, Callback done) override;
  void appRequest(const std::string& message, Callback done) override;

  [[nodiscard]] const std::vector<std::string>& lastRequestedPermissions() const { return requested_; }
  [[nodiscard]] const std::string& lastClipboardText() const { return clipboard_; }

  struct Person {
    std::string id;
    std::string name;
  };
  struct Profile {
    std::string id;
    std::string name, firstName, lastName, email;
    std::vector<std::string> permissions;
    std::vector<Person> friends, invitable;
  };
  // The profile of the file's text, or why it is not one.
  [[nodiscard]] static std::optional<Profile> parseProfile(const std::string& text, std::string& error);

private:
  eng::Engine& engine_;
  std::string path_;
  bool initialized_ = false;
  std::optional<Profile> profile_;
  std::vector<std::string> requested_;
  std::string clipboard_;
  int requests_ = 0;
};

} // namespace game
