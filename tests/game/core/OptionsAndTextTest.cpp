/*
 * Calls the text, variant and option helpers directly, with no engine or scene behind them. Money
 * amounts become short texts, a draw picks a test variant, and JSON becomes option values with
 * defaults for what is absent or unusable. The log sink is the one piece of shared state: the
 * malformed-text test replaces it and has to put it back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/ABTestManager.h"
#include "game/core/DefaultParameters.h"
#include "game/core/GameUtility.h"
#include "game/core/IncrementalValue.h"
#include "game/core/MoneyConvertor.h"

TEST(MoneyText, Table) {
    struct Case { int amount; const char* text; };
    // B starts at ten million and Q at a hundred million, so 12345678 is divided by 10000000 and
    // reads 1.23B. The suffix is chosen before rounding, which is why 999999 reads 1000.00K and
    // not 1.00M. Negative amounts stay plain.
    const Case cases[] = {
        {0, "0"}, {999, "999"}, {-5, "-5"}, {-5000, "-5000"}, {1000, "1.00K"}, {1500, "1.50K"},
        {999999, "1000.00K"}, {1000000, "1.00M"}, {2500000, "2.50M"}, {12345678, "1.23B"},
        {99999999, "10.00B"}, {100000000, "1.00Q"}, {250000000, "2.50Q"}, {2120000000, "21.20Q"},
    };
    for (const Case& c : cases) EXPECT_EQ(MoneyConvertor::Convert(c.amount), c.text) << c.amount;
}

// The counters' text is written out by hand; it must say what the formatter says of the same value,
// ties and carries into a new digit included, in every band and at the ends of the int range.
TEST(MoneyText, SaysWhatTheFormatterSays) {
    struct Band { int from, to, step; float divisor; const char* suffix; };
    const Band bands[] = {
        {1000, 999999, 1, 1000.0f, "K"},              // every amount, 999.995K and up carrying into 1000.00K
        {1000000, 9999999, 7, 1000000.0f, "M"},
        {9990000, 9999999, 1, 1000000.0f, "M"},
        {10000000, 99999999, 97, 10000000.0f, "B"},
        {100000000, INT_MAX - 1001, 99991, 100000000.0f, "Q"},
        {INT_MAX - 1000, INT_MAX, 1, 100000000.0f, "Q"},
    };
    int checked = 0;
    for (const Band& b : bands)
        for (long long m = b.from; m <= b.to; m += b.step) {
            // The loop counts in long long because the last band ends at INT_MAX and has to step
            // past it to stop.
            const int money = static_cast<int>(m);
            char expected[32];
            // The division is done in single precision and then widened, since that decides the
            // digits near a tie. INT_MAX becomes 2147483648 as a float and reads 21.47Q.
            std::snprintf(expected, sizeof expected, "%.2f%s",
                          static_cast<double>(static_cast<float>(money) / b.divisor), b.suffix);
            const std::string got = MoneyConvertor::Convert(money);
            if (got != expected) {
                ADD_FAILURE() << money << ": " << got << " where the formatter says " << expected;
                // Stops at the first mismatch, or one wrong rule could report a million failures.
                return;
            }
            checked++;
        }
    // The K band gives 999000 amounts, so passing a million needs the later bands as well.
    EXPECT_GT(checked, 1000000);  // the bands were walked, not skipped
}

TEST(VariantEntry, SharesAreConsecutiveBucketsWithTheRemainderToTheLast) {
    std::vector<ABTest> two(2);
    two[0].panel_size = 25;
    two[1].panel_size = 75;
    // The first share ends at 0.25 and includes it; 0.26 already belongs to the second.
    EXPECT_EQ(ABTestManager::PickVariant(two, 0.25f), 0);
    EXPECT_EQ(ABTestManager::PickVariant(two, 0.26f), 1);
    EXPECT_EQ(ABTestManager::PickVariant(two, 0.0f), 0);
    std::vector<ABTest> short40(2);
    short40[0].panel_size = 10;
    short40[1].panel_size = 30;
    // These shares end at 0.10 and 0.40, so the draws above 0.40 lie in no bucket and go to the
    // last variant. With no variants at all the answer is -1.
    for (float u : {0.41f, 0.7f, 1.0f}) EXPECT_EQ(ABTestManager::PickVariant(short40, u), 1) << u;
    EXPECT_EQ(ABTestManager::PickVariant({}, 0.5f), -1);
}

TEST(VariantEntry, PercentDrawsAtTheirEnds) {
    Random r(3);
    int fifty = 0;
    for (int i = 0; i < 2000; i++) {
        EXPECT_TRUE(GameUtility::YoNReal100(r, 100));
        EXPECT_FALSE(GameUtility::YoNReal100(r, -1));
        EXPECT_FALSE(GameUtility::YoN100(r, 0));
        fifty += GameUtility::YoNReal100(r, 50);
    }
    // Over 2000 draws the standard deviation is about 0.011, so the tolerance is more than four of
    // them wide.
    EXPECT_NEAR(fifty / 2000.0, 0.51, 0.05);
}

TEST(LoadingLine, GeneralNumberFormat) {
    EXPECT_EQ(ABTestManager::LoadingLine(0.9f), "Ocean is loading - 90%");
    EXPECT_EQ(ABTestManager::LoadingLine(0.225f), "Ocean is loading - 22.5%");
    EXPECT_EQ(ABTestManager::LoadingLine(0.0f), "Ocean is loading - 0%");
}

TEST(GameOptionsJson, RoundTripsAndKeepsDefaultsForMissingKeys) {
    DefaultParameters p;
    // A number, a flag and a timer leave their defaults; a key lost on the way would come back as
    // its default and break the equality.
    p.XP_multiplier = 2.5f;
    p.Tutorial = false;
    p.Boss_Timer = 99;
    EXPECT_EQ(DefaultParametersFromJson(ToJson(p)), p);
    const DefaultParameters partial = DefaultParametersFromJson("{\"Tutorial\": false}");
    EXPECT_FALSE(partial.Tutorial);
    EXPECT_EQ(partial.RV_chest_opening_timer, 240);
    EXPECT_FLOAT_EQ(partial.AB_test_users, 100);
}

TEST(GameOptionsJson, MalformedTextFallsBackWithAWarning) {
    int warnings = 0;
    // SetSink returns the sink it replaces. The lambda refers to a local counter, so the old sink
    // must be back before this function ends.
    auto previous = Log::SetSink([&](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
    const DefaultParameters defaults;
    // Empty and cut-off text, three valid documents that are not objects, and a number too large
    // for a double.
    const char* broken[] = {"", "{", "[1,2]", "null", "\"text\"", "{\"Tutorial\": 1e999}"};
    for (const char* text : broken) EXPECT_EQ(DefaultParametersFromJson(text), defaults) << text;
    // A wrong type keeps that option's default and takes the rest.
    const DefaultParameters mixed = DefaultParametersFromJson(
        "{\"Tutorial\": \"no\", \"Boss_Timer\": 1e12, \"XP_multiplier\": 3, \"Sharknado_multiplier\": [1]}");
    // The text, the array and the 1e12 that no int can hold leave their defaults in place; the
    // valid 3 between them is still taken.
    EXPECT_TRUE(mixed.Tutorial);
    EXPECT_EQ(mixed.Boss_Timer, 240);
    EXPECT_FLOAT_EQ(mixed.XP_multiplier, 3);
    EXPECT_FLOAT_EQ(mixed.Sharknado_multiplier, 1);
    Log::SetSink(previous);
    EXPECT_GE(warnings, 6);
}

TEST(GameOptionsJson, DocumentVariantsWithoutValuesGetDefaults) {
    const ABTestList list = ABTestListFromJson(
        "{\"DefaultValues\": {\"AB_test_users\": 40}, \"ABTests\": [{\"id\": \"B\", \"panel_size\": 60},"
        " {\"id\": \"C\", \"values\": {\"Tutorial\": false}}, 7]}");
    EXPECT_FLOAT_EQ(list.DefaultValues.AB_test_users, 40);
    // The bare 7 is no object and is dropped, so two variants remain.
    ASSERT_EQ(list.ABTests.size(), 2u);
    EXPECT_EQ(list.ABTests[0].id, "B");
    // A variant without values gets the built-in defaults, not the document's DefaultValues: its
    // AB_test_users is 100, not 40.
    EXPECT_EQ(list.ABTests[0].values, DefaultParameters{});
    EXPECT_EQ(list.ABTests[1].panel_size, 25);
    EXPECT_FALSE(list.ABTests[1].values.Tutorial);
}

TEST(SharedHelpers, IncrementalValueAndLookAt) {
    IncrementalValue v{2, 0.5f};
    EXPECT_FLOAT_EQ(v.GetValue(0), 2);
    EXPECT_FLOAT_EQ(v.GetValue(4), 4);
    EXPECT_FLOAT_EQ(v.GetValue(-2), 1);
    Random r(1);
    // Starts at 5 so that the zero below proves the failed call wrote to it.
    glm::vec3 out(5);
    EXPECT_FALSE(GameUtility::RandomPoint(r, nullptr, {1, 2, 3}, 10, out));
    EXPECT_EQ(out, glm::vec3(0));
}
