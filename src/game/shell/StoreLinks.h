// Where the game is published, in one place: the store's deep-link scheme, its web address for
// app pages and the store app's package, and the links built from them for this app.
#pragma once
#include <string>

namespace game {

class StoreLinks {
public:
    // Myket, the Android store the game is published in.
    static inline std::string deepLinkScheme = "myket";
    static inline std::string webAddressForApps = "https://myket.ir/app/";
    static inline std::string storePackage = "ir.mservices.market";

    // "<scheme>://<page>?id=<application id>"; pages are "details" and "comment".
    static std::string DeepLink(const std::string& page, const std::string& applicationId);
    static std::string WebLink(const std::string& applicationId);
};

}  // namespace game
