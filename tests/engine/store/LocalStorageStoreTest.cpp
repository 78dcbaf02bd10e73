// The page's store over a fake localStorage: what reaches storage, and what happens when storage fails.
#include <gtest/gtest.h>

#include "FakeStorageArea.h"
#include "StoreTestSupport.h"
#include "engine/store/LocalStorageStore.h"

namespace {
// The prefix the game's page uses; saves already in players' browsers are under it.
const std::string kPrefix = "shark.";

// Shared, so the test and several stores can look at the same storage.
std::shared_ptr<FakeStorageArea> NewArea() { return std::make_shared<FakeStorageArea>(); }
}  // namespace

TEST(LocalStorageStore, EveryWriteIsInStorageWhenTheCallReturns) {
    auto area = NewArea();
    LocalStorageStore store(area, kPrefix);
    // A second store over the same storage is what a reload (or a closed tab) would find.
    auto reloaded = [&] { return LocalStorageStore(area, kPrefix); };
    store.SetInt("money", 120);
    EXPECT_EQ(reloaded().GetInt("money"), 120);
    store.SetFloat("volume", 0.25f);
    EXPECT_EQ(reloaded().GetFloat("volume"), 0.25f);
    store.SetString("bAcceptPrivacyAndTerms", "yes");
    EXPECT_EQ(reloaded().GetString("bAcceptPrivacyAndTerms"), "yes");
    store.DeleteKey("money");
    EXPECT_FALSE(reloaded().HasKey("money"));
    EXPECT_TRUE(reloaded().HasKey("volume"));
}

TEST(LocalStorageStore, TextThatLooksLikeAnotherTypeStaysText) {
    auto area = NewArea();
    {
        LocalStorageStore store(area, kPrefix);
        store.SetString("looksInt", "i5");
        store.SetString("looksFloat", "f0x1p+0");
        store.SetString("percent", "100% %41");
        store.SetInt("int", 123);
        store.SetString("text", "123");
    }
    LocalStorageStore store(area, kPrefix);
    EXPECT_EQ(store.GetString("looksInt"), "i5");
    EXPECT_EQ(store.GetInt("looksInt", -1), -1);
    EXPECT_EQ(store.GetString("looksFloat"), "f0x1p+0");
    EXPECT_EQ(store.GetFloat("looksFloat", -1), -1);
    EXPECT_EQ(store.GetString("percent"), "100% %41");
    EXPECT_EQ(store.GetInt("int"), 123);
    EXPECT_EQ(store.GetString("int", "none"), "none");
    EXPECT_EQ(store.GetString("text"), "123");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    // What the browser holds stays printable ASCII (it is UTF-16 text, not bytes) under our prefix.
    for (const auto& item : area->items) {
        EXPECT_EQ(item.first.rfind(kPrefix, 0), 0u) << item.first;
        for (unsigned char c : item.first + item.second) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << item.first;
    }
}

TEST(LocalStorageStore, FullStorageLogsOneErrorAndTheGameGoesOnInMemory) {
    auto area = NewArea();
    area->quotaChars = 200;
    LogCapture log;
    LocalStorageStore store(area, kPrefix);
    for (int i = 0; i < 40; i++) store.SetInt("key" + std::to_string(i), i);
    EXPECT_TRUE(store.memoryOnly());
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
    for (int i = 0; i < 40; i++) EXPECT_EQ(store.GetInt("key" + std::to_string(i), -1), i);
    // Once failed, storage is left alone: a half-written save is worse than the last whole one.
    const int writesBefore = area->writes;
    const auto itemsBefore = area->items;
    store.SetString("late", "value");
    store.DeleteKey("key0");
    store.DeleteAll();
    EXPECT_EQ(area->writes, writesBefore);
    EXPECT_EQ(area->items, itemsBefore);
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
    // What was written before storage filled up is still there for the next visit.
    LocalStorageStore next(area, kPrefix);
    EXPECT_EQ(next.GetInt("key0", -1), 0);
    EXPECT_FALSE(next.HasKey("key39"));
}

TEST(LocalStorageStore, UnavailableStorageLogsOneErrorAndRunsInMemory) {
    auto area = NewArea();
    area->available = false;
    LogCapture log;
    LocalStorageStore store(area, kPrefix);
    EXPECT_TRUE(store.memoryOnly());
    store.SetInt("money", 5);
    store.SetString("name", "fin");
    EXPECT_EQ(store.GetInt("money"), 5);
    EXPECT_EQ(store.GetString("name"), "fin");
    EXPECT_EQ(store.All().size(), 2u);
    EXPECT_EQ(area->writes, 0);
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
}

TEST(LocalStorageStore, EntriesThatAreNotSavedValuesAreLeftOutWithAWarning) {
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"shark.empty", ""},
        {"shark.noType", "x12"},
        {"shark.intNoDigits", "i"},
        {"shark.intTrailing", "i12abc"},
        {"shark.intTooBig", "i99999999999999999999"},
        {"shark.floatNoDigits", "f"},
        {"shark.floatWord", "fabc"},
        {"shark.cutEscape", "sab%4"},
        {"shark.badEscape", "s%ZZ"},
        {"shark.%G1", "i1"},
    };
    auto area = NewArea();
    for (const auto& item : broken) area->items[item.first] = item.second;
    area->items["shark.good"] = "i7";
    area->items["shark.%C3%A9"] = "s%E2%82%AC";
    LogCapture log;
    LocalStorageStore store(area, kPrefix);
    EXPECT_EQ(log.At(LogLevel::Warning).size(), broken.size());
    auto all = store.All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(store.GetInt("good"), 7);
    EXPECT_EQ(store.GetString("\xc3\xa9"), "\xe2\x82\xac");
    // Left out, not destroyed: the entries are still in storage.
    EXPECT_EQ(area->items.size(), broken.size() + 2);
}

TEST(LocalStorageStore, KeysLiveUnderTheGivenPrefixAndDeleteAllTakesOnlyThose) {
    auto area = NewArea();
    area->items["otherGame.money"] = "99";
    area->items["sharkish"] = "kept";
    LocalStorageStore other(area, "reef.");
    other.SetInt("money", 3);
    LocalStorageStore store(area, kPrefix);
    EXPECT_FALSE(store.HasKey("money"));
    store.SetInt("money", 1);
    store.SetString("name", "fin");
    EXPECT_EQ(area->items.at("shark.money"), "i1");
    EXPECT_EQ(area->items.at("shark.name"), "sfin");
    store.DeleteAll();
    EXPECT_EQ(area->items, (std::map<std::string, std::string>{
                               {"otherGame.money", "99"}, {"reef.money", "i3"}, {"sharkish", "kept"}}));
}
