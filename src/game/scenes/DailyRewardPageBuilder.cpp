#include "game/scenes/DailyRewardPageBuilder.h"

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentLoader.h"
#include "game/rewards/ChestPopupController.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/rewards/DailyRewardUI.h"
#include "game/shell/MainPageUI.h"
#include "game/ui/Column.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

using engine::Vector2;

constexpr ContentLoader::Kind kTrack{"Daily reward track", "no daily rewards"};
// Under the page's title: the counters, then the days, then the timer.
constexpr float kBarFromTop = 150;
constexpr float kBarHeight = 90;
constexpr float kDaysFromTop = 250;
constexpr float kDaySpacing = 10;
constexpr Vector2 kCard{1000, 170};
constexpr Vector2 kTitle{250, 90};
constexpr float kTitleInset = 50;
constexpr Vector2 kIcon{110, 110};
constexpr float kIconFromRight = 330;
constexpr Vector2 kAmount{200, 90};
constexpr float kAmountFromRight = 470;
constexpr float kClaimInset = 40;
constexpr float kTimerHeight = 85;
constexpr float kTimerInset = 90;
constexpr float kTimerFromBottom = 30;

DailyRewardDatabase LoadTrack() {
    DailyRewardDatabase track = ContentLoader::Load<DailyRewardDatabase>(
        DailyRewardDatabase::kAssetPath, kTrack, {}, &DailyRewardDatabase::Read);
    std::vector<std::string> problems;
    track.ResolveChests(ContentLoader::Chests(), problems);
    // A chest day shows the plain chest while the art has no picture of its own chest.
    for (DailyRewardEntry& day : track.rewards)
        if (day.category == RewardType::Chest && !engine::Assets::Find("art/" + day.icon + ".png")) {
            problems.push_back("has no picture '" + engine::Log::Escape(day.icon, 40) + "' for the chest \"" +
                               engine::Log::Escape(day.chestName, 40) + "\"; showing " +
                               ChestPopupController::DefaultClosedSprite);
            day.icon = ChestPopupController::DefaultClosedSprite;
        }
    for (const std::string& p : problems)
        engine::Log::Warning(std::string(kTrack.what) + " " + DailyRewardDatabase::kAssetPath + " " + p);
    return track;
}

// A point on the card, measured from its right edge as Persian reads.
template <class C>
C* FromRight(C* part, Vector2 size, float fromRight) {
    engine::RectTransform::Of(part->GetGameObject())->Place({1, 0.5f}, size, {-fromRight, 0}, {1, 0.5f});
    return part;
}

engine::GameObject* MakeDay(Column* column, engine::GameObject* parent, int index) {
    engine::Image* frame = Ui::Panel(parent, "Day" + std::to_string(index + 1), Theme::Card);
    engine::GameObject* card = column->Add(frame->GetGameObject(), kCard);
    auto* item = card->AddComponent<DailyRewardItemUI>();
    item->frameImage = frame;
    item->titleText = FromRight(Ui::Label(card, "Title", "", Theme::PanelHeading), kTitle, kTitleInset);
    item->rewardIcon = FromRight(Ui::Icon(card, "Icon", "icon_coin"), kIcon, kIconFromRight);
    engine::RtlText* amount =
        FromRight(Ui::Label(card, "Amount", "", Theme::PanelEmphasis), kAmount, kAmountFromRight);
    amount->SetPreserveNumbers(true);
    item->rewardAmountText = amount;
    engine::Button* claim = Ui::Button(card, "Claim", DailyRewardItemUI::ClaimText, Theme::DayClaimButton,
                                       Ui::Call(item, &DailyRewardItemUI::OnClickClaim));
    engine::RectTransform::Of(claim->GetGameObject())
        ->Place({0, 0.5f}, Theme::DayClaimButton.size, {kClaimInset, 0}, {0, 0.5f});
    item->claimButton = claim;
    if (engine::GameObject* label = claim->GetGameObject()->Find("Label"))
        item->claimLabel = label->GetComponent<engine::Text>();
    return card;
}

}  // namespace

DailyRewardUI* DailyRewardPageBuilder::Build(engine::GameObject* root, engine::GameObject* page,
                                             MainPageUI* mainPage) {
    engine::GameObject* service = Ui::Node(root, "DailyRewardManager");
    // First among the root's children: awake, with the track loaded, before the pages ask it.
    service->SetSiblingIndex(0);
    auto* manager = service->AddComponent<DailyRewardManager>();
    manager->database = LoadTrack();

    engine::GameObject* bar = Ui::Node(page, "Bar");
    engine::RectTransform::Of(bar)->Place({0.5f, 1}, {1080, kBarHeight}, {0, -kBarFromTop}, {0.5f, 1});
    auto* ui = CurrencyPage::Build<DailyRewardUI>(
        page, bar,
        {CurrencyType::Coin, CurrencyType::HintWord, CurrencyType::HintKeyboard, CurrencyType::Skip});

    Column* days = Column::Build(page, "Days", kDaySpacing, Insets{0, 0, 0, kDaysFromTop});
    ui->container = TemplateList::Build(days->GetGameObject(), [days](engine::GameObject* parent, int i) {
        return MakeDay(days, parent, i);
    });
    // At the page's foot, whatever the track's length.
    ui->timerCaption =
        Place::BottomBar(Ui::Label(page, "TimerCaption", DailyRewardUI::TimerCaptionText, Theme::Body),
                         kTimerHeight, kTimerInset, kTimerFromBottom + kTimerHeight)
            ->GetGameObject();
    CountdownLabel* timer = CountdownLabel::Build(page, "Timer", Theme::Heading);
    Place::BottomBar(timer->GetGameObject(), kTimerHeight, kTimerInset, kTimerFromBottom);
    ui->timerText = timer;

    // The main page's badge (its hook bound with the scene's others) hides in the frame of the
    // claim, not at its next look; held by the page.
    if (mainPage) {
        ui->sceneBindings.push_back(
            manager->OnRewardClaimed.Subscribe(mainPage, &MainPageUI::RefreshDailyRewardBadge));
    }
    return ui;
}

}  // namespace game
