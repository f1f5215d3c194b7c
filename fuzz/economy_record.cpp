// The economy record (RemoteEconomyConfig), as the server answers it and as the cache keeps it:
// a record taken holds no negative amount or price, writes back as text that is taken as the
// same record, and its app version, when it names one that reads, compares sanely; a refused
// text says why.
#include <string>

#include "game/economy/AppVersionNumber.h"
#include "game/economy/RemoteEconomyConfig.h"
#include "support/FuzzCheck.h"

namespace {

void CheckVersion(const std::string& text) {
    const auto v = game::AppVersionNumber::Parse(text);
    if (!v) return;
    FUZZ_CHECK(v->parts.size() >= 2 && v->parts.size() <= 4);
    std::string again;
    for (const int part : v->parts) {
        FUZZ_CHECK(part >= 0);
        again += (again.empty() ? "" : ".") + std::to_string(part);
    }
    const auto back = game::AppVersionNumber::Parse(again);
    FUZZ_CHECK(back && back->parts == v->parts && game::AppVersionNumber::Compare(*back, *v) == 0);
    FUZZ_CHECK(game::AppVersionNumber::Classify(*v, *v) == game::UpdateNeed::None);
    const auto running = game::AppVersionNumber::Parse("0.1.0");
    if (game::AppVersionNumber::Compare(*v, *running) > 0)
        FUZZ_CHECK(game::AppVersionNumber::Classify(*running, *v) != game::UpdateNeed::None);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string error = "unset";
    const auto record = game::RemoteEconomyConfig::Parse(fuzz::Text(data, size), error);
    if (!record) {
        FUZZ_CHECK(!error.empty() && error != "unset");
        return 0;
    }
    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(record->FirstNegativeAmount() == nullptr);

    // The cache holds the text as applied; the record written out reads as the same record.
    const std::string written = record->ToJson();
    const auto back = game::RemoteEconomyConfig::Parse(written, error);
    FUZZ_CHECK_SAYS(back && back->ToJson() == written, written);
    FUZZ_CHECK(back->latestAppVersion == record->latestAppVersion);

    // The game plays with the runtime copy: the same amounts.
    const game::GameEconomyConfigSO runtime = record->ToRuntimeConfig();
    FUZZ_CHECK(runtime.version == record->version && runtime.FirstNegativeAmount() == nullptr);
    CheckVersion(record->latestAppVersion);
    return 0;
}
