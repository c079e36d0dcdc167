#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class Text;
}

namespace game {

struct SocialResult;

// The social network of the game: logs the player in with read permissions, shows the
// player's name, shares a link to the game, sends an app request that boasts the total
// distance, and lists the friends who play. Only buttons call it; no game state depends on it.
// Every failure goes to the developer log and play goes on.
class FBCtrl : public eng::Behaviour {
public:
  // --- fields, in the order the game declares them -------------------------------------
  eng::Text* textoNombre = nullptr;
  eng::Text* FriendsText = nullptr;
  std::string myMessage;
  bool IsSDKReady = false;
  bool AutoLoginEnabled = false;
  bool fbCanAccessEmail = true;
  bool fbCanAccessProfile = true;
  bool fbCanAccessFriends = true;
  bool AmILoggedIn = false;
  std::int32_t PERM_LENGTH = 0;
  std::int32_t PERM_NO = 0;
  bool PERM_EMAIL = false;
  bool PERM_PUBLICPROFILE = false;
  bool PERM_USERFRIENDS = false;
  std::vector<std::string> EXTRA_PERMS = std::vector<std::string>(1);
  // Whether the user-info request asks for the e-mail and for the name fields (no leading
  // underscore: a name that starts with one and a capital is the compiler's).
  bool ReqEmail = true;
  bool ReqName = true;
  std::string myFbId;
  std::string myName;
  std::string myFirstName;
  std::string myLastName;
  std::string myEmail;
  // Settings: the shared link and its picture.
  std::string shareUrl;
  std::string pictureUrl;

  static inline FBCtrl* instance = nullptr;
  [[nodiscard]] static FBCtrl* Instance() { return instance; }

  // The name of our social network in front of every log line.
  static constexpr std::string_view kLogTag = "Flocknet ";
  static constexpr std::string_view kTitle = "Vortelan";

  struct Texts {
    const char* shareDescription;
    const char* requestBefore;
    const char* requestAfter;
    const char* noFriends;
  };
  static constexpr Texts kEnglish{"Aim, shoot and FLY!", "I've been flying ", " meters, try to catch me!",
                                  "NO FRIENDS PLAYING \n TRY TO SEND \n AN INVITE"};
  static constexpr Texts kSpanish{"Apunta, dispara y ¡VUELA!", "He volado ", " metros, ¡intenta superarme!",
                                  "NO HAY AMIGOS \n JUGANDO \n PRUEBA A INVITARLOS"};
  // The texts of the player's language.
  [[nodiscard]] static const Texts& texts();

  ~FBCtrl() override;
  void onCreate() override;

  void LogIn(bool IsClicked);
  void RequestUserInfo();
  void Share();
  void ShareLink(const std::string& gameUrl, const std::string& gameName, const std::string& contDes,
                 const std::string& photoUrl);
  void ReqInvitableFriends(std::int32_t limit);
  void SendAppRequest();
  void GetFriendsPlayingThisGame();

  // Writes the tag and the message to the developer log: information, else an error, else a
  // warning (the developer log keeps errors and warnings as warning lines).
  static void Log(std::string_view message, bool isInfo, bool isError, bool isWarning);

private:
  void OnFBSDKInit();
  void OnHideUnity(bool isGAMEReady);
  void OnLoggedIn(const SocialResult& loginResponse);
  void ScanFBPerm(const std::string& fbperm);
  void OnUserInfoGrabbed(const SocialResult& userResponse);
  void ShareLinkCallBack(const SocialResult& shareResponse);
  void OnInvitableFriends(const SocialResult& friendsResponse);
  void OnAppRequest(const SocialResult& result);
  void OnFriendsList(const SocialResult& result);
};

} // namespace game
