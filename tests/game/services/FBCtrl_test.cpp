// The social component over the local social network: a profile file in the data folder is
// the player's account; no file, or a broken one, takes the failure paths.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/services/FBCtrl.h"
#include "game/services/LocalSocialNetwork.h"
#include "game/services/ScreenNotice.h"
#include "game/services/SocialNetwork.h"
#include "tests/game/services/StoreOnLocale.h"

namespace game {
namespace {

// The account used by most tests. Its five permissions mix the three the component knows with two
// others, placed second and last, so the scan has something to sort out. Three invitable friends
// let a limit of two leave one out.
constexpr const char* kFullProfile = R"({
  "id": "1001", "name": "Ana Pérez", "first_name": "Ana", "last_name": "Pérez", "email": "ana@example.org",
  "permissions": ["public_profile", "user_birthday", "email", "user_friends", "user_likes"],
  "friends": [{"id": "2002", "name": "Luis"}, {"id": "2003", "name": "Marta"}],
  "invitable_friends": [{"name": "Pablo"}, {"name": "Irene"}, {"name": "Sara"}]})";

// Runs the component against a local network that reads its account from a file in the store's
// folder. The browser and the clipboard are replaced by recorders, so tests see what would have
// been opened or copied. The usual order is profile(), make(), then LogIn(); without profile()
// there is no account file.
class SocialRun : public ::testing::Test {
protected:
  explicit SocialRun(const std::string& locale = "en_GB.UTF-8") : store(locale) {}

  void SetUp() override {
    // Returning true reports that the link was opened; a test that needs a failure installs its
    // own opener.
    engine().platform().setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    engine().platform().setClipboardWriter([this](const std::string& text) {
      clipboard = text;
      return true;
    });
    auto network = std::make_unique<LocalSocialNetwork>(engine(), store.dir.file(LocalSocialNetwork::kFileName));
    // The raw pointer is taken before the move hands ownership to the service. It stays good only
    // while the service keeps this back end.
    local = network.get();
    engine().service<SocialNetwork>().setBackend(std::move(network));
  }

  eng::Engine& engine() { return *store.engine; }
  void profile(const std::string& text) {
    // Opening the stream empties an existing file, and the temporary closes at the end of the
    // statement, so the new account is complete on disk before the next call. Tests use this to
    // change accounts between logins.
    std::ofstream(store.dir.file(LocalSocialNetwork::kFileName), std::ios::binary) << text;
  }
  void language(int detected) { store.estado->languageDetected = detected; }

  // The component as the scene makes it, with its two labels.
  FBCtrl& make(const std::function<void(FBCtrl&)>& before = {}) {
    // Cleared before the build, so the log also holds what the component writes while it is being
    // created.
    eng::log::clear();
    FBCtrl* made = nullptr;
    engine().build([&] {
      eng::GameObject& o = engine().createObject("FBCtrl");
      made = &o.addComponent<FBCtrl>();
      made->textoNombre = &engine().createObject("Nombre").addComponent<eng::Text>("", eng::UiRect::fill(), 20);
      made->FriendsText = &engine().createObject("Amigos").addComponent<eng::Text>("", eng::UiRect::fill(), 20);
      made->shareUrl = "https://vortelan.example/store";
      made->pictureUrl = "https://vortelan.example/share.png";
      // The hook runs after the labels and links are set but still inside the build, so it can
      // override any of them, or the permission flags, before the build ends.
      if (before) {
        before(*made);
      }
    });
    return *made;
  }

  // The lines of the log, with the level of each.
  static std::vector<std::string> logged() {
    std::vector<std::string> out;
    for (const eng::log::Line& l : eng::log::lines()) {
      // Every level other than Info is given the prefix "warning: ".
      out.push_back((l.level == eng::log::Level::Info ? "info: " : "warning: ") + l.text);
    }
    return out;
  }
  // Compares the whole line, prefix included. Tests that know only part of a line use rfind or
  // eng::log::contains instead.
  static bool saw(const std::string& line) {
    const auto all = logged();
    return std::find(all.begin(), all.end(), line) != all.end();
  }

  StoreOnLocale store;
  LocalSocialNetwork* local = nullptr;
  std::vector<std::string> opened;
  std::string clipboard;
};

TEST_F(SocialRun, AtCreationTheNetworkIsReadyAndTheLoginWaitsForTheButton) {
  profile(kFullProfile);
  FBCtrl& fb = make();
  EXPECT_EQ(FBCtrl::Instance(), &fb);
  EXPECT_TRUE(fb.IsSDKReady);
  EXPECT_FALSE(fb.AmILoggedIn);
  // The "Logging...." line appears at creation even though no login is requested, which is why the
  // requested permissions are checked as well.
  EXPECT_EQ(logged(), (std::vector<std::string>{"info: Flocknet Ready!", "info: Flocknet Logging...."}));
  EXPECT_TRUE(local->lastRequestedPermissions().empty()) << "no login without the button or auto-login";
}

TEST_F(SocialRun, ALoginScansThePermissionsInTokenOrderAndFillsTheUserInfo) {
  profile(kFullProfile);
  FBCtrl& fb = make();
  // Drops the two lines written at creation, so that lines[0] below is the first one from LogIn.
  eng::log::clear();
  fb.LogIn(true);
  EXPECT_EQ(local->lastRequestedPermissions(), (std::vector<std::string>{"public_profile", "email", "user_friends"}));
  EXPECT_TRUE(fb.AmILoggedIn);
  EXPECT_EQ(fb.myFbId, "1001");
  // PERM_LENGTH counts every permission granted and PERM_NO those outside the three known ones: 5
  // and 2 here. The extras are packed from the front, so positions 1 and 4 of the token go to
  // slots 0 and 1, while the list keeps the token's size and slot 2 stays empty.
  EXPECT_EQ(fb.PERM_LENGTH, 5);
  EXPECT_EQ(fb.PERM_NO, 2);
  EXPECT_TRUE(fb.PERM_PUBLICPROFILE && fb.PERM_EMAIL && fb.PERM_USERFRIENDS);
  ASSERT_EQ(fb.EXTRA_PERMS.size(), 5u);
  EXPECT_EQ(fb.EXTRA_PERMS[0], "user_birthday");
  EXPECT_EQ(fb.EXTRA_PERMS[1], "user_likes");
  EXPECT_EQ(fb.EXTRA_PERMS[2], "");
  EXPECT_EQ(fb.myName, "Ana Pérez");
  EXPECT_EQ(fb.myFirstName, "Ana");
  EXPECT_EQ(fb.myLastName, "Pérez");
  EXPECT_EQ(fb.myEmail, "") << "never filled";
  EXPECT_EQ(fb.textoNombre->text, "Ana Pérez");
  const auto lines = logged();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "info: Flocknet Logging....");
  EXPECT_EQ(lines[1], "info: Flocknet Logged In");
  EXPECT_EQ(lines[2], "info: Flocknet email,name,first_name,last_name");
  // Searching backwards from position 0 can match only there, so this is a test of how the line
  // starts.
  EXPECT_EQ(lines[3].rfind("info: Flocknet {", 0), 0u) << "the raw answer";
}

TEST_F(SocialRun, TheLoginAsksForTheFlaggedPermissionsOnlyAndAnEmptyListWithNone) {
  profile(kFullProfile);
  struct Case {
    bool profile, email, friends;
    std::vector<std::string> asked;
  };
  // The requested list keeps a fixed order, public_profile, email, user_friends, and a cleared
  // flag just leaves its entry out.
  const Case cases[] = {
      {false, false, false, {}},
      {true, false, true, {"public_profile", "user_friends"}},
      {false, true, false, {"email"}},
  };
  // All three cases share one network, which from the second on already has the player;
  // LogIn(true) must still pass on the new list.
  for (const Case& c : cases) {
    FBCtrl& fb = make([&](FBCtrl& f) {
      f.fbCanAccessProfile = c.profile;
      f.fbCanAccessEmail = c.email;
      f.fbCanAccessFriends = c.friends;
    });
    fb.LogIn(true);
    EXPECT_EQ(local->lastRequestedPermissions(), c.asked);
  }
}

TEST_F(SocialRun, WithoutTheEmailPermissionTheUserInfoAsksForTheThreeNameFieldsOnly) {
  profile(R"({"id": "7", "name": "Leo", "first_name": "Leo", "last_name": "Gil", "permissions": ["public_profile"]})");
  FBCtrl& fb = make();
  eng::log::clear();
  fb.LogIn(true);
  EXPECT_TRUE(saw("warning: Flocknet EMAIL : Permission Required"));
  EXPECT_TRUE(saw("info: Flocknet name,first_name,last_name"));
  EXPECT_EQ(fb.textoNombre->text, "Leo");

  // An account with an id and nothing granted still logs in, but every field depends on a
  // permission, so the list of fields comes out empty.
  profile(R"({"id": "8", "permissions": []})");
  FBCtrl& bare = make();
  bare.LogIn(true);
  EXPECT_TRUE(saw("warning: Flocknet PUBLIC PROFILE : Permission Required"));
  EXPECT_TRUE(saw("info: Flocknet ")) << "the empty field list is written and still sent";
  EXPECT_EQ(bare.textoNombre->text, "") << "no name fields asked for, none shown";
}

TEST_F(SocialRun, NoProfileFileMeansNotLoggedInAndEveryOperationSaysSoInTheLog) {
  FBCtrl& fb = make();
  eng::log::clear();
  fb.LogIn(true);
  EXPECT_FALSE(fb.AmILoggedIn);
  EXPECT_TRUE(saw("warning: Flocknet Failed To LOG IN"));
  fb.Share();
  EXPECT_TRUE(saw("warning: Flocknet LOGIN Required For LINK Sharing"));
  fb.SendAppRequest();
  EXPECT_TRUE(saw("warning: Flocknet LOGIN Required For Sending App Requests"));
  fb.ReqInvitableFriends(10);
  EXPECT_TRUE(saw("warning: Flocknet USER FIRENDS : Permission Required"));
  // Old text is put in first, so an empty label proves that it was cleared and not merely never
  // written.
  fb.FriendsText->text = "stale";
  fb.GetFriendsPlayingThisGame();
  EXPECT_EQ(fb.FriendsText->text, "") << "no list: the label is cleared, not left half-written";
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(clipboard.empty());
}

TEST_F(SocialRun, ABrokenProfileFileTakesTheLoginErrorPathNamingWhatIsWrong) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // Each text breaks one rule: the syntax, the outer shape, a missing id, an id that is a number,
  // or a wrong type further in. The friend entry has an id but no name. The second column is only
  // a fragment of the expected message.
  const Case cases[] = {
      {"not json at all", "not valid JSON"},
      {"[\"a list\"]", "one JSON object"},
      {R"({"name": "No id"})", "'id' must be non-empty text"},
      {R"({"id": 1001})", "'id' must be non-empty text"},
      {R"({"id": "1", "name": ["x"]})", "'name' must be text"},
      {R"({"id": "1", "permissions": "email"})", "'permissions' must be a list"},
      {R"({"id": "1", "permissions": ["email", 3]})", "'permissions' must be a list"},
      {R"({"id": "1", "friends": [{"id": "2"}]})", "every entry of 'friends'"},
      {R"({"id": "1", "invitable_friends": {"name": "x"}})", "'invitable_friends' must be a list"},
  };
  for (const Case& c : cases) {
    profile(c.text);
    FBCtrl& fb = make();
    fb.LogIn(true);
    EXPECT_FALSE(fb.AmILoggedIn) << c.text;
    EXPECT_TRUE(saw("warning: Flocknet Failed To LOG IN")) << c.text;
    // make() cleared the log for this case, so the message can't be left over from the one before.
    EXPECT_TRUE(eng::log::contains(c.mentions)) << c.text;
    EXPECT_EQ(fb.textoNombre->text, "");
  }
}

TEST_F(SocialRun, ALoginCarriesOverTheNextLoadAsTheNetworkStillHasThePlayer) {
  profile(kFullProfile);
  // The login is held by the network service, not the component, so a second component made over
  // the same service finds the player already there.
  make().LogIn(true);
  FBCtrl& again = make();
  EXPECT_TRUE(again.AmILoggedIn);
  EXPECT_TRUE(logged().empty()) << "a logged-in network is not initialised again";
}

TEST_F(SocialRun, ShareOpensTheLinkAndCopiesTheTextAndTheLink) {
  profile(kFullProfile);
  FBCtrl& fb = make();
  fb.LogIn(true);
  eng::log::clear();
  fb.Share();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://vortelan.example/store"}));
  // The browser gets the bare link, while the clipboard gets the text, a space and the link.
  EXPECT_EQ(clipboard, "Vortelan: Aim, shoot and FLY! https://vortelan.example/store");
  EXPECT_TRUE(saw("info: Flocknet Link Shared"));
  EXPECT_TRUE(engine().service<ScreenNotice>().shown());

  // Neither a browser nor a clipboard: the share fails, nothing is claimed, the player is told.
  engine().platform().setUrlOpener([](const std::string&) { return false; });
  // An empty function leaves no clipboard writer at all, whereas the opener above is still called
  // and reports failure. Both ways out have to fail for the share to fail.
  engine().platform().setClipboardWriter({});
  eng::log::clear();
  fb.Share();
  EXPECT_FALSE(saw("info: Flocknet Link Shared"));
  EXPECT_NE(engine().service<ScreenNotice>().text().find("Could not share"), std::string::npos);
}

TEST_F(SocialRun, AShareLinkThatIsNoWebAddressIsNeverOpened) {
  profile(kFullProfile);
  FBCtrl& fb = make();
  fb.LogIn(true);
  fb.ShareLink("file:///etc/passwd", "Vortelan", "x", "");
  // The recorder keeps every address it is given, so an empty list means that the opener was never
  // called.
  EXPECT_TRUE(opened.empty());
}

TEST_F(SocialRun, InvitableFriendsAreAskedForUpToTheLimit) {
  profile(kFullProfile);
  FBCtrl& fb = make();
  fb.LogIn(true);
  eng::log::clear();
  fb.ReqInvitableFriends(2);
  // The third friend, Sara, is past the limit of 2 and must be missing from the answer.
  EXPECT_TRUE(saw(R"(info: Flocknet Friends Result{"data":[{"name":"Pablo"},{"name":"Irene"}]})"));
}

TEST_F(SocialRun, TheFriendsWhoPlayAreListedOneALine) {
  profile(kFullProfile);
  FBCtrl& fb = make();
  fb.LogIn(true);
  fb.GetFriendsPlayingThisGame();
  // Every name is followed by a newline, the last one too.
  EXPECT_EQ(fb.FriendsText->text, "Luis\nMarta\n");
}

// Each text of the component in both languages.
TEST_F(SocialRun, TheTextsAreThePlayersLanguage) {
  // The friends permission is granted but the list is empty. That leads to the "no friends" text,
  // unlike a missing list, which clears the label.
  profile(R"({"id": "1", "name": "Ana", "permissions": ["public_profile", "user_friends"], "friends": []})");
  struct Case {
    int language;
    const char* message;
    const char* noFriends;
    const char* shared;
  };
  // Language 1 is English and 0 Spanish. The 1234 in the messages is the distanciaAcumulada set in
  // the loop.
  const Case cases[] = {
      {1, "I've been flying 1234 meters, try to catch me!", "NO FRIENDS PLAYING \n TRY TO SEND \n AN INVITE",
       "Vortelan: Aim, shoot and FLY! https://vortelan.example/store"},
      {0, "He volado 1234 metros, ¡intenta superarme!", "NO HAY AMIGOS \n JUGANDO \n PRUEBA A INVITARLOS",
       "Vortelan: Apunta, dispara y ¡VUELA! https://vortelan.example/store"},
  };
  for (const Case& c : cases) {
    language(c.language);
    store.estado->distanciaAcumulada = 1234;
    FBCtrl& fb = make();
    fb.SendAppRequest();
    EXPECT_EQ(fb.myMessage, c.message) << "built even before the login";
    fb.LogIn(true);
    eng::log::clear();
    fb.SendAppRequest();
    EXPECT_EQ(engine().service<ScreenNotice>().text(), c.message) << "the request is shown";
    // The log was cleared after the login, so the request must be the only line.
    EXPECT_EQ(logged().size(), 1u);
    EXPECT_EQ(logged().front().rfind("info: Flocknet {\"request\"", 0), 0u) << logged().front();
    fb.GetFriendsPlayingThisGame();
    EXPECT_EQ(fb.FriendsText->text, c.noFriends);
    fb.Share();
    EXPECT_EQ(clipboard, c.shared);
  }
}

} // namespace
} // namespace game
