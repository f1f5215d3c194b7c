// A dotted app version of two to four non-negative parts (major.minor[.build[.revision]]), and
// whether a published version asks the running app to update.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace game {

enum class UpdateNeed { None, Optional, Mandatory };

struct AppVersionNumber {
    std::vector<int> parts;

    // nullopt unless the text is 2-4 dot-separated decimal numbers that fit an int.
    static std::optional<AppVersionNumber> Parse(std::string_view text);
    // Part by part from the left; a missing part is lower than any present one (1.2 < 1.2.0).
    static int Compare(const AppVersionNumber& a, const AppVersionNumber& b);
    // Mandatory when `latest` is newer and its major or minor number is higher than the running one's.
    static UpdateNeed Classify(const AppVersionNumber& running, const AppVersionNumber& latest);
};

}  // namespace game
