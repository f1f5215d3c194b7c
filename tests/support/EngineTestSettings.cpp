// The engine tests run with the fonts in assets/ and a portrait reference canvas, set before
// any test makes a renderer or a font library (the engine's own defaults name no font).
#include <gtest/gtest.h>

#include "engine/core/EngineSettings.h"

namespace {

class EngineTestSettings : public ::testing::Environment {
public:
    void SetUp() override {
        engine::EngineSettings s;
        s.regularFont = "fonts/Vazirmatn-Regular.ttf";
        s.boldFont = "fonts/Vazirmatn-Bold.ttf";
        s.referenceResolution = {1080, 1920};
        s.adTitle = "ویدیوی تبلیغاتی";
        s.adCloseLabel = "بستن";
        engine::EngineSettings::Set(s);
    }
};

[[maybe_unused]] const auto* const installed = ::testing::AddGlobalTestEnvironment(new EngineTestSettings);

}  // namespace
