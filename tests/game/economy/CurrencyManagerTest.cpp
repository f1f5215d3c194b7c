// Balances: first-run amounts from the configuration, what reaches the store and when the
// change is announced, and the refusals of Spend.
#include "game/economy/CurrencyManager.h"

#include <climits>

#include "engine/ui/RtlText.h"
#include "game/economy/CurrencyUI.h"
#include "game/economy/EconomyFixture.h"

namespace game {
namespace {

using engine::Log;

// The position of a key is also the number of its CurrencyType, and OnDisk returns values in this
// order. Tests index its result by the type, so reordering the keys would make them read the wrong
// balance.
const char* const kKeys[] = {"Currency_Coin", "Currency_HintWord", "Currency_HintKeyboard", "Currency_Skip"};

// Four different amounts, so a default that ends up in the wrong currency shows.
GameEconomyConfigSO Defaults() {
    GameEconomyConfigSO c;
    c.defaultCoins = 120;
    c.defaultHintWord = 3;
    c.defaultHintKeyboard = 2;
    c.defaultSkip = 1;
    return c;
}

class CurrencyManagerTest : public economy_test::EconomyFixture {
protected:
    // A manager loaded over whatever the store holds, with its events counted.
    CurrencyManager* Load() {
        // The configuration has to exist before the currency manager loads, and the handler is
        // attached before Initialize so that the announcement made by loading is counted. Tests
        // interested in later changes set events back to zero first.
        MakeConfig(Defaults());
        auto* m = MakeCurrency();
        m->OnCurrencyChanged.Add([this] { ++events; });
        m->Initialize();
        return m;
    }
    void Store(int coin, int word, int keyboard, int skip) {
        Prefs().SetInt(kKeys[0], coin);
        Prefs().SetInt(kKeys[1], word);
        Prefs().SetInt(kKeys[2], keyboard);
        Prefs().SetInt(kKeys[3], skip);
        Prefs().Save();
    }
    // What a fresh store on the same file reads: only saved values survive.
    std::vector<int> OnDisk() {
        // A second Preferences object reads the file itself, so values changed in memory but not
        // saved do not appear. A missing key gives -1; the fallback -999 is a different number, so
        // the two cases cannot be confused.
        engine::Preferences fresh;
        EXPECT_TRUE(fresh.Open(dir / "prefs.db"));
        std::vector<int> v;
        for (auto* k : kKeys) v.push_back(fresh.HasKey(k) ? fresh.GetInt(k, -999) : -1);
        return v;
    }
    int events = 0;
};

TEST_F(CurrencyManagerTest, FirstLaunchTakesTheConfigurationDefaultsAndSavesThemAtOnce) {
    auto* m = Load();
    EXPECT_EQ(m->Coins(), 120);
    EXPECT_EQ(m->HintWord(), 3);
    EXPECT_EQ(m->HintKeyboard(), 2);
    EXPECT_EQ(m->Skip(), 1);
    EXPECT_EQ(OnDisk(), (std::vector<int>{120, 3, 2, 1}));
    EXPECT_EQ(events, 1);
}

TEST_F(CurrencyManagerTest, DefaultsComeFromTheActiveRecordNotTheAsset) {
    // The cached record must be in the store before Initialize, which makes it the active one. It
    // has no defaultHintWord, and the expected result is 0, not the asset's 3: fields are not
    // filled in from the asset one by one.
    Prefs().SetString(ConfigManager::CACHED_CONFIG_KEY,
                      R"({"version":4,"defaultCoins":999,"defaultSkip":7})");
    auto* config = MakeConfig(Defaults());
    config->Initialize(nullptr);
    auto* m = MakeCurrency();
    m->Initialize();
    EXPECT_EQ(m->Coins(), 999);
    EXPECT_EQ(m->HintWord(), 0);  // absent from the record
    EXPECT_EQ(m->Skip(), 7);
}

TEST_F(CurrencyManagerTest, OneMissingKeyTakesItsDefaultAndAllFourAreWrittenBack) {
    Store(50, 9, 8, 4);
    // With the keyboard key gone, that balance alone falls back to its default of 2 while 50, 9
    // and 4 are kept. Loading then writes the full set, so the key exists again on disk.
    Prefs().DeleteKey(kKeys[2]);
    Prefs().Save();
    auto* m = Load();
    EXPECT_EQ(m->Coins(), 50);
    EXPECT_EQ(m->HintWord(), 9);
    EXPECT_EQ(m->HintKeyboard(), 2);
    EXPECT_EQ(m->Skip(), 4);
    EXPECT_EQ(OnDisk(), (std::vector<int>{50, 9, 2, 4}));
}

TEST_F(CurrencyManagerTest, StoredValuesAreUsedUnchangedWhateverTheirSizeOrSign) {
    // Loading does no clamping: a negative balance stays negative and INT_MAX is accepted as it
    // is.
    Store(INT_MAX, -3, 0, 1000000);
    auto* m = Load();
    EXPECT_EQ(m->Coins(), INT_MAX);
    EXPECT_EQ(m->HintWord(), -3);
    EXPECT_EQ(m->HintKeyboard(), 0);
    EXPECT_EQ(m->Skip(), 1000000);
    EXPECT_EQ(events, 1);
}

TEST_F(CurrencyManagerTest, AValueOfTheWrongTypeIsReplacedByTheDefaultWithAWarning) {
    Store(50, 9, 8, 4);
    Prefs().SetString(kKeys[0], "lots");
    // A stored 2.5 is not rounded or cut to 2; it counts as unreadable, so Skip gets its default
    // of 1. The two valid balances are left alone, and the repaired set is saved.
    Prefs().SetFloat(kKeys[3], 2.5f);
    Prefs().Save();
    auto* m = Load();
    EXPECT_EQ(m->Coins(), 120);
    EXPECT_EQ(m->Skip(), 1);
    EXPECT_EQ(m->HintWord(), 9);
    EXPECT_TRUE(LoggedPrefix(Log::Level::Warning, "Stored balance Currency_Coin is not an integer"))
        << AllLogs();
    EXPECT_EQ(OnDisk(), (std::vector<int>{120, 9, 8, 1}));
}

TEST_F(CurrencyManagerTest, WithoutAConfigManagerTheBuiltInAssetGivesTheDefaults) {
    auto* m = MakeCurrency();
    m->Initialize();
    // The expected amounts are read from the asset itself, so editing the built-in defaults does
    // not break this test.
    const auto asset = GameEconomyConfigSO::LoadAsset();
    EXPECT_EQ(m->Coins(), asset.defaultCoins);
    EXPECT_EQ(m->Skip(), asset.defaultSkip);
    EXPECT_TRUE(LoggedPrefix(Log::Level::Warning, "CurrencyManager: no ConfigManager"));
}

// One call to Spend: the balance before it, the result it must return and the balance after it.
// For an unknown type no balance is compared, so after has no effect there.
struct SpendCase {
    const char* name;
    int balance;
    CurrencyType type;
    int amount;
    bool ok;
    int after;
};

// Spending the whole balance is allowed and leaves 0. An amount of zero succeeds even on an empty
// balance and is saved and announced like any other success, while a negative amount is refused
// and so cannot be used to add.
TEST_F(CurrencyManagerTest, SpendTakesOnlyWhatTheBalanceCovers) {
    const SpendCase cases[] = {
        {"exactly the balance", 40, CurrencyType::Coin, 40, true, 0},
        {"one short", 39, CurrencyType::Coin, 40, false, 39},
        {"less than the balance", 100, CurrencyType::Coin, 40, true, 60},
        {"zero", 0, CurrencyType::Coin, 0, true, 0},
        {"negative amount", 10, CurrencyType::Coin, -5, false, 10},
        {"unknown type", 10, static_cast<CurrencyType>(7), 1, false, 10},
        {"a power-up charge", 1, CurrencyType::Skip, 1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        // Coin receives the case's balance in every row, and Skip receives it just in the Skip
        // row. There the store holds 1, 5, 5, 1 and spending one charge must leave 0 in the last
        // place.
        Store(c.balance, 5, 5, c.type == CurrencyType::Skip ? c.balance : 5);
        auto* m = Load();
        events = 0;
        // Change only in memory, so a refused Spend that still saved would show up on disk.
        Prefs().SetInt(kKeys[1], 77);
        const bool valid = static_cast<int>(c.type) >= 0 && static_cast<int>(c.type) <= 3;
        EXPECT_EQ(m->Spend(c.type, c.amount), c.ok);
        if (valid) {
            EXPECT_EQ(m->Get(c.type), c.after);
        }
        EXPECT_EQ(events, c.ok ? 1 : 0);
        // The manager still holds 5 for HintWord while the store says 77. Reading 5 shows the
        // balances were written out from memory; reading 77 shows the refusal wrote nothing.
        EXPECT_EQ(Prefs().GetInt(kKeys[1]), c.ok ? 5 : 77);  // a success writes all four
        if (c.ok) {
            EXPECT_EQ(OnDisk()[static_cast<int>(c.type)], c.after);
        }
    }
}

TEST_F(CurrencyManagerTest, HandlersSeeTheNewBalanceAlreadyOnDisk) {
    Store(10, 0, 0, 0);
    auto* m = Load();
    std::vector<std::pair<int, int>> seen;  // balance in memory, balance on disk
    // Fixes the order inside a change: update the balance, save it, then announce it. Adding 5 to
    // 10 must show 15 in both places, and spending 15 must show 0 in both, or a handler could act
    // on a balance that a crash would undo.
    m->OnCurrencyChanged.Add([&] { seen.push_back({m->Coins(), OnDisk()[0]}); });
    m->Add(CurrencyType::Coin, 5);
    ASSERT_TRUE(m->Spend(CurrencyType::Coin, 15));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{15, 15}, {0, 0}}));
}

TEST_F(CurrencyManagerTest, AddSaturatesInsteadOfOverflowing) {
    Store(INT_MAX - 2, 0, 0, 0);
    auto* m = Load();
    m->Add(CurrencyType::Coin, 10);
    EXPECT_EQ(m->Coins(), INT_MAX);
    EXPECT_EQ(OnDisk()[0], INT_MAX);
}

TEST_F(CurrencyManagerTest, AddNearTheEndsOfTheRangeStopsAtTheTopAndNeverWraps) {
    struct Case {
        int stored, amount, after;
    };
    // Negative balances matter because headroom computed as INT_MAX minus the balance would itself
    // overflow for them. INT_MIN plus INT_MAX is exactly -1 and must not be capped, while INT_MAX
    // - 1 plus 1 reaches the top without passing it. Adding 0 is still announced once.
    const Case cases[] = {
        {INT_MAX, INT_MAX, INT_MAX}, {INT_MAX, 0, INT_MAX}, {INT_MAX - 1, 1, INT_MAX},
        {INT_MIN, INT_MAX, -1},      {INT_MIN, 0, INT_MIN}, {-5, 3, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.amount));
        Relaunch();
        Store(0, c.stored, 0, 0);
        auto* m = Load();
        events = 0;
        m->Add(CurrencyType::HintWord, c.amount);
        EXPECT_EQ(m->HintWord(), c.after);
        EXPECT_EQ(OnDisk()[1], c.after);
        EXPECT_EQ(events, 1);
    }
}

TEST_F(CurrencyManagerTest, AddOfAnUnknownTypeChangesNothingButStillSavesAndAnnounces) {
    Store(10, 1, 1, 1);
    auto* m = Load();
    events = 0;
    // Removing the Skip key makes the save visible: it can be back on disk with its value 1 only
    // if Add wrote the balances again, even though the type matched none of them.
    Prefs().DeleteKey(kKeys[3]);
    m->Add(static_cast<CurrencyType>(-1), 5);
    EXPECT_EQ(m->Get(static_cast<CurrencyType>(-1)), 0);
    EXPECT_EQ(m->Coins(), 10);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(OnDisk(), (std::vector<int>{10, 1, 1, 1}));
}

TEST_F(CurrencyManagerTest, ANegativeAddIsRefused) {
    Store(10, 1, 1, 1);
    auto* m = Load();
    events = 0;
    // A refused Add leaves the balance alone and tells no handler, unlike an Add with an unknown
    // type.
    m->Add(CurrencyType::Coin, -4);
    EXPECT_EQ(m->Coins(), 10);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(LoggedPrefix(Log::Level::Warning, "CurrencyManager.Add refused"));
}

TEST_F(CurrencyManagerTest, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    engine::World::RegisterScene(0, "Loading", [] {});
    engine::World::RegisterScene(1, "Main", [] {});
    engine::World::LoadScene(0);
    auto* first = MakeCurrency();
    engine::Ref<CurrencyManager> second;
    // The duplicate is created inside a frame, and its Ref must be null right after creation, with
    // no wait for the end of that frame. The check after the scene change then shows that the
    // first manager outlives the scene it was made in.
    DuringNextFrame([&] {
        second = MakeCurrency();
        EXPECT_TRUE(second.Get() == nullptr);  // gone at once
    });
    EXPECT_EQ(CurrencyManager::Instance.Get(), first);
    engine::World::LoadScene(1);
    engine::World::Step(1.f / 60);
    ASSERT_TRUE(CurrencyManager::Instance);
    EXPECT_EQ(CurrencyManager::Instance.Get(), first);
}

// --- the counter view

class CurrencyUITest : public CurrencyManagerTest {
protected:
    // Pointers to the view and its labels, so tests can read the text directly. The word label is
    // a plain Text and the others are RtlText; skip stays null when the view is built without that
    // label.
    struct View {
        CurrencyUI* ui;
        engine::RtlText* coin;
        engine::Text* word;
        engine::RtlText* keyboard;
        engine::RtlText* skip;
    };
    View MakeView(bool withSkip = true) {
        engine::World::BuildScope scope;
        auto* root = engine::GameObject::Create("Counters");
        View v{};
        v.ui = root->AddComponent<CurrencyUI>();
        v.coin = engine::GameObject::Create("Coin", root)->AddComponent<engine::RtlText>();
        v.word = engine::GameObject::Create("Word", root)->AddComponent<engine::Text>();
        v.keyboard = engine::GameObject::Create("Keyboard", root)->AddComponent<engine::RtlText>();
        v.ui->coinText = v.coin;
        v.ui->hintWordText = v.word;
        v.ui->hintRemoveThreeKeyboard = v.keyboard;
        if (withSkip) {
            v.skip = engine::GameObject::Create("Skip", root)->AddComponent<engine::RtlText>();
            v.ui->skipText = v.skip;
        }
        return v;
    }
};

TEST_F(CurrencyUITest, AViewMadeAfterAChangeShowsItAtOnceAndFollowsLaterChanges) {
    Store(1234, 5, 6, 7);
    auto* m = Load();
    m->Add(CurrencyType::Coin, 100);
    auto v = MakeView();
    engine::World::Step(1.f / 60);
    EXPECT_EQ(v.coin->GetText(), "1334");
    EXPECT_EQ(v.word->GetText(), "5");
    EXPECT_EQ(v.keyboard->GetText(), "6");
    EXPECT_EQ(v.skip->GetText(), "7");
    // Digits stay ASCII in the right-to-left labels.
    EXPECT_TRUE(v.coin->GetPreserveNumbers());
    EXPECT_EQ(v.coin->DisplayText(), "1334");
    ASSERT_TRUE(m->Spend(CurrencyType::HintKeyboard, 6));
    // No frame is stepped after Spend, so the label must be updated by the change event itself.
    // Spending 6 of 6 shows "0", not an empty label.
    EXPECT_EQ(v.keyboard->GetText(), "0");
}

TEST_F(CurrencyUITest, AMissingLabelIsSkipped) {
    Store(3, 2, 1, 0);
    auto* m = Load();
    auto v = MakeView(/*withSkip=*/false);
    engine::World::Step(1.f / 60);
    // Changes the very currency whose label is absent, so the update has to pass over a null field
    // and still leave the coin label correct.
    m->Add(CurrencyType::Skip, 2);
    EXPECT_EQ(v.coin->GetText(), "3");
}

TEST_F(CurrencyUITest, AViewMadeBeforeTheManagerWaitsForIt) {
    auto v = MakeView();
    engine::World::Step(1.f / 60);
    // Several frames without a manager must leave the label empty and do no harm. Once a manager
    // has loaded, the next step is enough for the view to show 42, and the later Add reaches it
    // without a step.
    engine::World::Step(1.f / 60);
    EXPECT_EQ(v.coin->GetText(), "");
    Store(42, 0, 0, 0);
    auto* m = Load();
    engine::World::Step(1.f / 60);
    EXPECT_EQ(v.coin->GetText(), "42");
    m->Add(CurrencyType::Coin, 1);
    EXPECT_EQ(v.coin->GetText(), "43");
}

TEST_F(CurrencyUITest, AViewFollowsAManagerMadeAfterTheOneItWatchedWasDestroyed) {
    Store(5, 0, 0, 0);
    auto* first = Load();
    auto v = MakeView();
    engine::World::Step(1.f / 60);
    EXPECT_EQ(v.coin->GetText(), "5");
    engine::GameObject::Destroy(first->GetGameObject());
    // Lets the destruction take effect before the replacement is made, so the view has lost its
    // first manager by then. The new balance is then expected as soon as Load returns, with no
    // step in between.
    engine::World::Step(1.f / 60);
    Store(70, 0, 0, 0);
    auto* second = Load();
    EXPECT_EQ(v.coin->GetText(), "70");
    second->Add(CurrencyType::Coin, 1);
    EXPECT_EQ(v.coin->GetText(), "71");
    // A view that subscribed twice to the new manager would give a count of 3.
    EXPECT_EQ(second->OnCurrencyChanged.Count(), 2u);  // the fixture's counter and the view, once
}

TEST_F(CurrencyUITest, DestroyingTheViewUnsubscribesAndDestroyingItAfterTheManagerIsHarmless) {
    auto* m = Load();
    auto v = MakeView();
    auto w = MakeView();
    engine::World::Step(1.f / 60);
    // The count is taken with both views subscribed, so destroying one must lower it by exactly
    // one.
    const size_t subscribed = m->OnCurrencyChanged.Count();
    engine::GameObject::Destroy(v.ui->GetGameObject());
    engine::World::Step(1.f / 60);
    EXPECT_EQ(m->OnCurrencyChanged.Count(), subscribed - 1);
    // The second view outlives its manager, so its own cleanup runs when there is nothing left to
    // unsubscribe from.
    engine::GameObject::Destroy(m->GetGameObject());
    engine::World::Step(1.f / 60);
    engine::GameObject::Destroy(w.ui->GetGameObject());
    engine::World::Step(1.f / 60);
    EXPECT_FALSE(CurrencyManager::Instance);
}

// U+200E is the left-to-right mark and U+200F the right-to-left mark. The first holds the minus
// sign to the left of the digits in right-to-left text, and the second returns to that direction.
// Zero and positive counts get no marks and no digit grouping.
TEST(CurrencyUIFormat, NegativeCountsKeepTheirSignOnTheLeft) {
    EXPECT_EQ(CurrencyUI::FormatCount(0), "0");
    EXPECT_EQ(CurrencyUI::FormatCount(1000000), "1000000");
    EXPECT_EQ(CurrencyUI::FormatCount(-12), "\u200E-12\u200F");
}

}  // namespace
}  // namespace game
