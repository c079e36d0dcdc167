/*
 * Drives the social network's SDK step by step: set it up, log in, read the granted permissions,
 * then ask for the player's details. A step that waits for the SDK hands it a callback holding
 * this object, and the next step starts from there. Answers land in the public fields and the
 * labels. Sharing and app requests need AmILoggedIn, and invitable friends need PERM_USERFRIENDS,
 * while the list of playing friends is requested without a check here. Log lines pass through Log,
 * which puts the tag in front.
 */
#include "game/services/FBCtrl.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/SocialNetwork.h"

namespace game {

namespace {
void info(std::string_view message) {
  FBCtrl::Log(message, true, false, false);
}
void error(std::string_view message) {
  FBCtrl::Log(message, false, true, false);
}
} // namespace

const FBCtrl::Texts& FBCtrl::texts() {
  const EstadoJuego* estado = EstadoJuego::estadoJuego;
  // Spanish needs both a game state and a languageDetected of 0; with no state yet the texts are
  // English.
  return estado != nullptr && estado->languageDetected == 0 ? kSpanish : kEnglish;
}

void FBCtrl::Log(std::string_view message, bool isInfo, bool isError, bool /*isWarning*/) {
  const std::string line = std::string(kLogTag) + std::string(message);
  if (isInfo) {
    eng::log::info(line);
  } else {
    // The developer log has information and warning lines; errors are written as warnings.
    static_cast<void>(isError);
    eng::log::warning(line);
  }
}

FBCtrl::~FBCtrl() {
  // Cleared only while it still points here: if a newer object has taken the pointer in onCreate,
  // destroying the older one must leave it alone.
  if (instance == this) {
    instance = nullptr;
  }
}

void FBCtrl::onCreate() {
  instance = this;
  SocialNetworkBackend& sdk = engine().service<SocialNetwork>().sdk();
  if (sdk.isLoggedIn()) {
    AmILoggedIn = true;
    return;
  }
  sdk.init([this] { OnFBSDKInit(); }, [this](bool shown) { OnHideUnity(shown); });
}

void FBCtrl::OnFBSDKInit() {
  if (engine().service<SocialNetwork>().sdk().isInitialized()) {
    IsSDKReady = true;
    info("Ready!");
    // This is not a click, so the login goes out only when AutoLoginEnabled is on. With its
    // default of false, the call ends after building the permission list.
    LogIn(false);
  } else {
    IsSDKReady = false;
    error("Failed To Initialize");
  }
}

void FBCtrl::OnHideUnity(bool /*isGAMEReady*/) {}

void FBCtrl::LogIn(bool IsClicked) {
  info("Logging....");
  std::vector<std::string> permissions;
  if (fbCanAccessProfile) {
    permissions.emplace_back("public_profile");
  }
  if (fbCanAccessEmail) {
    permissions.emplace_back("email");
  }
  if (fbCanAccessFriends) {
    permissions.emplace_back("user_friends");
  }
  if (IsClicked || AutoLoginEnabled) {
    engine().service<SocialNetwork>().sdk().logInWithReadPermissions(permissions,
                                                                     [this](const SocialResult& r) { OnLoggedIn(r); });
  }
}

void FBCtrl::OnLoggedIn(const SocialResult& loginResponse) {
  if (!loginResponse.error.empty()) {
    error("Failed To LOG IN");
    info(loginResponse.error);
    return;
  }
  SocialNetworkBackend& sdk = engine().service<SocialNetwork>().sdk();
  // An answer without an error may still be a cancelled login, so the SDK's own state decides.
  AmILoggedIn = sdk.isLoggedIn();
  if (!AmILoggedIn) {
    error("User Cancelled");
    return;
  }
  info("Logged In");
  const SocialAccessToken token = sdk.currentAccessToken();
  myFbId = token.userId;
  PERM_LENGTH = static_cast<std::int32_t>(token.permissions.size());
  // ScanFBPerm uses PERM_NO as the next free slot of EXTRA_PERMS, so both are reset before the
  // loop. One slot per granted permission is enough even when none of them is a known one.
  PERM_NO = 0;
  EXTRA_PERMS.assign(token.permissions.size(), std::string());
  for (const std::string& perm : token.permissions) {
    ScanFBPerm(perm);
  }
  RequestUserInfo();
}

void FBCtrl::ScanFBPerm(const std::string& fbperm) {
  if (fbperm == "public_profile") {
    PERM_PUBLICPROFILE = true;
  } else if (fbperm == "email") {
    PERM_EMAIL = true;
  } else if (fbperm == "user_friends") {
    PERM_USERFRIENDS = true;
  } else if (PERM_NO < static_cast<std::int32_t>(EXTRA_PERMS.size())) {
    // Only permissions without a flag of their own are kept here. If email, user_friends and two
    // others are granted, there are four slots: the two others take 0 and 1, PERM_NO ends at 2,
    // and slots 2 and 3 stay empty.
    EXTRA_PERMS[static_cast<std::size_t>(PERM_NO)] = fbperm;
    ++PERM_NO;
  }
}

void FBCtrl::RequestUserInfo() {
  std::vector<std::string> fields;
  // A field whose permission was not granted is logged and left out, and the request goes out with
  // the rest. With both permissions granted and both switches on, it asks for
  // "email,name,first_name,last_name".
  if (ReqEmail) {
    if (PERM_EMAIL) {
      fields.emplace_back("email");
    } else {
      error("EMAIL : Permission Required");
    }
  }
  if (ReqName) {
    if (PERM_PUBLICPROFILE) {
      fields.insert(fields.end(), {"name", "first_name", "last_name"});
    } else {
      error("PUBLIC PROFILE : Permission Required");
    }
  }
  std::string joined;
  for (const std::string& f : fields) {
    joined += (joined.empty() ? "" : ",") + f;
  }
  info(joined);
  engine().service<SocialNetwork>().sdk().graphRequest("/me?fields=" + joined,
                                                       [this](const SocialResult& r) { OnUserInfoGrabbed(r); });
}

void FBCtrl::OnUserInfoGrabbed(const SocialResult& userResponse) {
  if (!userResponse.error.empty()) {
    info(userResponse.error);
    return;
  }
  info(userResponse.raw);
  if (ReqName) {
    // A key the answer lacks gives an empty string, so a name from an earlier answer does not
    // linger.
    auto field = [&](std::string_view key) {
      const auto it = userResponse.dictionary.find(key);
      return it != userResponse.dictionary.end() ? it->second : std::string();
    };
    myName = field("name");
    myFirstName = field("first_name");
    myLastName = field("last_name");
    if (textoNombre != nullptr) {
      textoNombre->text = myName;
    }
  }
}

void FBCtrl::Share() {
  ShareLink(shareUrl, std::string(kTitle), texts().shareDescription, pictureUrl);
}

void FBCtrl::ShareLink(const std::string& gameUrl, const std::string& gameName, const std::string& contDes,
                       const std::string& photoUrl) {
  if (!AmILoggedIn) {
    error("LOGIN Required For LINK Sharing");
    return;
  }
  engine().service<SocialNetwork>().sdk().shareLink(gameUrl, gameName, contDes, photoUrl,
                                                    [this](const SocialResult& r) { ShareLinkCallBack(r); });
}

void FBCtrl::ShareLinkCallBack(const SocialResult& shareResponse) {
  if (shareResponse.error.empty()) {
    info("Link Shared");
  }
}

void FBCtrl::ReqInvitableFriends(std::int32_t limit) {
  if (!PERM_USERFRIENDS) {
    error("USER FIRENDS : Permission Required");
    return;
  }
  engine().service<SocialNetwork>().sdk().graphRequest("/me/invitable_friends?limit=" + std::to_string(limit),
                                                       [this](const SocialResult& r) { OnInvitableFriends(r); });
}

void FBCtrl::OnInvitableFriends(const SocialResult& friendsResponse) {
  info("Friends Result" + friendsResponse.raw);
}

void FBCtrl::SendAppRequest() {
  const Texts& t = texts();
  const std::int32_t total = EstadoJuego::estadoJuego != nullptr ? EstadoJuego::estadoJuego->distanciaAcumulada : 0;
  myMessage = std::string(t.requestBefore) + std::to_string(total) + t.requestAfter;
  if (!AmILoggedIn) {
    error("LOGIN Required For Sending App Requests");
    return;
  }
  engine().service<SocialNetwork>().sdk().appRequest(myMessage, [this](const SocialResult& r) { OnAppRequest(r); });
}

void FBCtrl::OnAppRequest(const SocialResult& result) {
  info(result.raw);
}

void FBCtrl::GetFriendsPlayingThisGame() {
  engine().service<SocialNetwork>().sdk().graphRequest("/me/friends",
                                                       [this](const SocialResult& r) { OnFriendsList(r); });
}

void FBCtrl::OnFriendsList(const SocialResult& result) {
  const auto parsed = eng::parseJson<nlohmann::json>(result.raw);
  // Points into parsed, which has to stay alive until the loop below is done. An answer that does
  // not parse, is not an object or has no "data" leaves it null.
  const nlohmann::json* data =
      parsed.ok() && parsed.doc.is_object() && parsed.doc.contains("data") ? &parsed.doc["data"] : nullptr;
  std::string shown;
  if (data == nullptr || !data->is_array()) {
    // No list to show (a failed request): the label is left empty rather than half-written.
    Log("Friends list unavailable: " + (result.error.empty() ? std::string("no \"data\" list") : result.error), false,
        false, true);
  } else if (data->empty()) {
    shown = texts().noFriends;
  } else {
    // Entries without a text name are skipped, since reading a missing or non-text name as a
    // string would throw.
    for (const nlohmann::json& friendEntry : *data) {
      if (friendEntry.is_object() && friendEntry.contains("name") && friendEntry["name"].is_string()) {
        shown += friendEntry["name"].get<std::string>() + "\n";
      }
    }
  }
  // Reached on each path, so a failed request also clears a list shown earlier.
  if (FriendsText != nullptr) {
    FriendsText->text = shown;
  }
}

} // namespace game
