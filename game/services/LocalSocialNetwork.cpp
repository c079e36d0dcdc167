/*
 * Answers social-network requests from one local JSON profile. logInWithReadPermissions reads and
 * checks the profile and keeps it in profile_; while that is empty, graphRequest, shareLink and
 * appRequest fail with "not logged in". Results are built by success or failure and go through
 * answer, which runs the callback before the request returns. Shares and app requests draw their
 * ids from one counter.
 */
#include "game/services/LocalSocialNetwork.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/JsonParse.h"
#include "game/services/ScreenNotice.h"

namespace game {

namespace {
using nlohmann::json;

// A profile is a few hundred bytes; this is far more than any.
constexpr std::streamsize kMaxProfileBytes = std::streamsize{256} * 1024;

void answer(const SocialNetworkBackend::Callback& done, const SocialResult& result) {
  if (done) {
    done(result);
  }
}

SocialResult failure(std::string why) {
  return SocialResult{std::move(why), {}, {}};
}

// raw holds the whole document, dictionary only its top-level strings: for a login, user_id is in
// both and the granted_permissions list only in raw. Bytes that are not valid UTF-8 are replaced
// in raw, where a plain dump would throw.
SocialResult success(const json& doc) {
  SocialResult r;
  r.raw = doc.dump(-1, ' ', false, json::error_handler_t::replace);
  if (doc.is_object()) {
    for (const auto& [key, value] : doc.items()) {
      if (value.is_string()) {
        r.dictionary[key] = value.get<std::string>();
      }
    }
  }
  return r;
}

// An absent key is fine and leaves out as it was; a key that is present must hold text, so null is
// refused too.
bool optionalText(const json& doc, const char* key, std::string& out, std::string& error) {
  if (!doc.contains(key)) {
    return true;
  }
  if (!doc[key].is_string()) {
    error = std::string("'") + key + "' must be text";
    return false;
  }
  out = doc[key].get<std::string>();
  return true;
}

// The type of id is tested as well, because value() below throws on an id that is not text. On
// failure out may already hold earlier entries; parseProfile then drops the whole profile.
bool people(const json& doc, const char* key, std::vector<LocalSocialNetwork::Person>& out, std::string& error) {
  if (!doc.contains(key)) {
    return true;
  }
  if (!doc[key].is_array()) {
    error = std::string("'") + key + "' must be a list";
    return false;
  }
  for (const json& p : doc[key]) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || (p.contains("id") && !p["id"].is_string())) {
      error = std::string("every entry of '") + key + "' must have a name (and an id, if any, as text)";
      return false;
    }
    out.push_back({p.value("id", std::string()), p["name"].get<std::string>()});
  }
  return true;
}

// limit is an upper bound: 5 with three people gives three, and 0 gives an empty data list. A
// person without an id gets no id key.
json peopleJson(const std::vector<LocalSocialNetwork::Person>& list, std::size_t limit) {
  json data = json::array();
  for (std::size_t i = 0; i < list.size() && i < limit; ++i) {
    json p = {{"name", list[i].name}};
    if (!list[i].id.empty()) {
      p["id"] = list[i].id;
    }
    data.push_back(std::move(p));
  }
  return json{{"data", std::move(data)}};
}
} // namespace

LocalSocialNetwork::LocalSocialNetwork(eng::Engine& engine, std::string profilePath)
    : engine_(engine), path_(std::move(profilePath)) {}

// onInitComplete runs inside this call, after the flag is set, so it already sees isInitialized()
// as true. onHideGame is never called.
void LocalSocialNetwork::init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideGame*/) {
  initialized_ = true;
  if (onInitComplete) {
    onInitComplete();
  }
}

// Only id is required. The checks stop at the first failure, so error names that one, and no
// half-filled profile is returned.
std::optional<LocalSocialNetwork::Profile> LocalSocialNetwork::parseProfile(const std::string& text,
                                                                            std::string& error) {
  const eng::JsonParse<json> parsed = eng::parseJson<json>(text);
  if (!parsed.ok()) {
    error = parsed.error();
    return std::nullopt;
  }
  const json& doc = parsed.doc;
  if (!doc.is_object()) {
    error = "it must hold one JSON object";
    return std::nullopt;
  }
  Profile p;
  if (!doc.contains("id") || !doc["id"].is_string() || doc["id"].get<std::string>().empty()) {
    error = "'id' must be non-empty text";
    return std::nullopt;
  }
  p.id = doc["id"].get<std::string>();
  if (!optionalText(doc, "name", p.name, error) || !optionalText(doc, "first_name", p.firstName, error) ||
      !optionalText(doc, "last_name", p.lastName, error) || !optionalText(doc, "email", p.email, error)) {
    return std::nullopt;
  }
  if (doc.contains("permissions")) {
    if (!doc["permissions"].is_array()) {
      error = "'permissions' must be a list of names";
      return std::nullopt;
    }
    for (const json& perm : doc["permissions"]) {
      if (!perm.is_string()) {
        error = "'permissions' must be a list of names";
        return std::nullopt;
      }
      p.permissions.push_back(perm.get<std::string>());
    }
  }
  if (!people(doc, "friends", p.friends, error) || !people(doc, "invitable_friends", p.invitable, error)) {
    return std::nullopt;
  }
  return p;
}

// Reads the file anew at each login, and a failure also ends an earlier login because profile_ is
// emptied. The permissions asked for are only recorded; those granted come from the file.
void LocalSocialNetwork::logInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) {
  requested_ = permissions;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    profile_.reset();
    // What the network's own login screen would say.
    engine_.service<ScreenNotice>().show("Flocknet: no hay ninguna cuenta en este ordenador.",
                                         "Flocknet: there is no account on this computer.");
    answer(done, failure("no account on this computer (no " + path_ + ")"));
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file leaves the stream failed and tellp at -1, so it passes here and goes on to
  // parseProfile.
  if (text.tellp() > kMaxProfileBytes) {
    profile_.reset();
    answer(done, failure(path_ + " is far too large for a profile"));
    return;
  }
  std::string error;
  profile_ = parseProfile(text.str(), error);
  if (!profile_) {
    engine_.service<ScreenNotice>().show("Flocknet: la cuenta de este ordenador está dañada.",
                                         "Flocknet: the account on this computer is damaged.");
    answer(done, failure(path_ + " is not a profile: " + error));
    return;
  }
  answer(done, success(json{{"user_id", profile_->id}, {"granted_permissions", profile_->permissions}}));
}

SocialAccessToken LocalSocialNetwork::currentAccessToken() const {
  if (!profile_) {
    return {};
  }
  return {profile_->id, profile_->permissions};
}

// Knows three forms of path: "/me?fields=name,email" gives the id, name and email, "/me/friends"
// gives all friends, and "/me/invitable_friends?limit=2" gives at most the first two.
void LocalSocialNetwork::graphRequest(const std::string& path, Callback done) {
  if (!profile_) {
    answer(done, failure("not logged in"));
    return;
  }
  const Profile& p = *profile_;
  constexpr std::string_view kFields = "/me?fields=";
  constexpr std::string_view kInvitable = "/me/invitable_friends?limit=";
  if (path.rfind(kFields, 0) == 0) {
    json me = {{"id", p.id}};
    std::stringstream fields(path.substr(kFields.size()));
    for (std::string field; std::getline(fields, field, ',');) {
      const std::string* value = field == "name"         ? &p.name
                                 : field == "first_name" ? &p.firstName
                                 : field == "last_name"  ? &p.lastName
                                 : field == "email"      ? &p.email
                                                         : nullptr;
      // Unknown fields and empty values are left out without an error; the id is there whether
      // asked for or not.
      if (value != nullptr && !value->empty()) {
        me[field] = *value;
      }
    }
    answer(done, success(me));
  } else if (path == "/me/friends") {
    answer(done, success(peopleJson(p.friends, p.friends.size())));
  } else if (path.rfind(kInvitable, 0) == 0) {
    const std::string digits = path.substr(kInvitable.size());
    std::size_t limit = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), limit);
    // The number must fill the rest of the path: "25&x" stops early, "-1" and an empty text do not
    // parse, and a value too large for size_t sets the error code.
    if (ec != std::errc{} || end != digits.data() + digits.size()) {
      answer(done, failure("the limit must be a whole number"));
      return;
    }
    answer(done, success(peopleJson(p.invitable, limit)));
  } else {
    answer(done, failure("unknown path " + path));
  }
}

void LocalSocialNetwork::shareLink(const std::string& contentUrl, const std::string& title,
                                   const std::string& description, const std::string& /*photoUrl*/, Callback done) {
  if (!profile_) {
    answer(done, failure("not logged in"));
    return;
  }
  clipboard_ = title + ": " + description + " " + contentUrl;
  // Both are tried whatever the first gives; one success is enough, and a successful copy decides
  // the wording of the notice.
  const bool copied = engine_.platform().copyToClipboard(clipboard_);
  const bool opened = engine_.platform().openUrl(contentUrl);
  auto& notice = engine_.service<ScreenNotice>();
  if (!copied && !opened) {
    notice.show("No se pudo compartir: ni navegador ni portapapeles.", "Could not share: no browser and no clipboard.");
    answer(done, failure("neither a browser nor the clipboard could take the link"));
    return;
  }
  notice.show(copied ? "Enlace copiado: pégalo donde quieras compartirlo." : "Enlace abierto en el navegador.",
              copied ? "Link copied: paste it wherever you want to share it." : "Link opened in the browser.");
  // The counter grows only on success: a first share by user 1001 gets "1001_1", and an app
  // request after it gets "2".
  answer(done, success(json{{"postId", profile_->id + "_" + std::to_string(++requests_)}}));
}

void LocalSocialNetwork::appRequest(const std::string& message, Callback done) {
  if (!profile_) {
    answer(done, failure("not logged in"));
    return;
  }
  // Shown as it came, with no choice of language, for 5 seconds (3.5 + 1.5) instead of the usual
  // 3.5.
  engine_.service<ScreenNotice>().show(message, ScreenNotice::kSeconds + 1.5f);
  answer(done, success(json{{"request", std::to_string(++requests_)}, {"to", json::array()}}));
}

} // namespace game
