/*
 * Keeps one back end behind a service so that the game can call the network without checking for
 * null. The `none` back end refuses a request by handing its callback an error before the call
 * returns.
 */
#include "game/services/SocialNetwork.h"

#include <utility>

namespace game {

namespace {
void refuse(const SocialNetworkBackend::Callback& done) {
  if (done) {
    done(SocialResult{"there is no social network in this build", {}, {}});
  }
}
} // namespace

SocialNetwork::SocialNetwork(eng::Engine& /*engine*/) : backend_(std::make_unique<NoSocialNetwork>()) {}

SocialNetwork::~SocialNetwork() = default;

void SocialNetwork::setBackend(std::unique_ptr<SocialNetworkBackend> backend) {
  // Null becomes the `none` back end, since sdk() dereferences the pointer unchecked. The replaced
  // back end dies here, along with references taken from sdk().
  backend_ = backend != nullptr ? std::move(backend) : std::make_unique<NoSocialNetwork>();
}

void NoSocialNetwork::init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideGame*/) {
  if (onInitComplete) {
    // Called although isInitialized() stays false, so completion alone does not mean success.
    onInitComplete();
  }
}

void NoSocialNetwork::logInWithReadPermissions(const std::vector<std::string>& /*permissions*/, Callback done) {
  refuse(done);
}

void NoSocialNetwork::graphRequest(const std::string& /*path*/, Callback done) {
  refuse(done);
}

void NoSocialNetwork::shareLink(const std::string& /*contentUrl*/, const std::string& /*title*/,
                                const std::string& /*description*/, const std::string& /*photoUrl*/, Callback done) {
  refuse(done);
}

void NoSocialNetwork::appRequest(const std::string& /*message*/, Callback done) {
  refuse(done);
}

} // namespace game
