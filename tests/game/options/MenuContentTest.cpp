/*
 * Feeds small JSON texts to the menu content loader and checks the result, the error text and the
 * defaults. A rejected text must produce an error naming both the source and the full path of the
 * wrong field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/options/MenuContent.h"

TEST(MenuContent, ReadsTheControllerAndRangesAndNamesAWrongField) {
    struct Case { const char* json; bool ok; const char* field; };
    // An empty object is valid, since everything is optional. A range needs min below max, so 5 to
    // 5 is refused, and the oldest age must be a whole number above 16.
    const Case cases[] = {
        {R"({})", true, ""},
        {R"({"controller": "MainMenuSimple", "options": {"musicVolume": {"min": -40, "max": 0}}, "ageSlider": {"oldest": 60}})", true, ""},
        {R"({"controller": "Menu"})", false, "'controller'"},
        {R"({"controller": 2})", false, "'controller'"},
        {R"({"options": []})", false, "'options'"},
        {R"({"options": {"sensitivity": {"min": 5, "max": 5}}})", false, "'options.sensitivity'"},
        {R"({"options": {"effectsVolume": {"min": "low", "max": 0}}})", false, "'options.effectsVolume'"},
        {R"({"ageSlider": {"oldest": 16}})", false, "'ageSlider.oldest'"},
        {R"({"ageSlider": {"oldest": 40.5}})", false, "'ageSlider.oldest'"},
    };
    for (const Case& c : cases) {
        MenuContent m;
        std::string error;
        EXPECT_EQ(LoadMenuContent(nlohmann::json::parse(c.json), m, "startup.json", error), c.ok) << c.json;
        if (!c.ok) {
            EXPECT_NE(error.find("startup.json"), std::string::npos) << error;
            EXPECT_NE(error.find(c.field), std::string::npos) << c.json << ": " << error;
        }
    }
    MenuContent m;
    std::string error;
    // Loads the second case again to look at its values, because the loop checks only success and
    // errors.
    ASSERT_TRUE(LoadMenuContent(nlohmann::json::parse(cases[1].json), m, "startup.json", error));
    EXPECT_EQ(m.controller, StartupController::MainMenuSimple);
    EXPECT_FLOAT_EQ(m.musicVolume.minValue, -40);
    EXPECT_FLOAT_EQ(m.effectsVolume.minValue, -80) << "a range not given keeps its default";
    EXPECT_EQ(m.oldestAge, 60);
}
