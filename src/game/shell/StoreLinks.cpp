/*
 * Builds both store links by plain concatenation; the page name and application id go in exactly
 * as given, without escaping.
 */
#include "game/shell/StoreLinks.h"

namespace game {

std::string StoreLinks::DeepLink(const std::string& page, const std::string& applicationId) {
    return deepLinkScheme + "://" + page + "?id=" + applicationId;
}

std::string StoreLinks::WebLink(const std::string& applicationId) {
    return webAddressForApps + applicationId;
}

}  // namespace game
