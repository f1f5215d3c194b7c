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
#include "game/ui/PageFit.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"
#include "game/ui/WideColumns.h"

namespace game {

namespace {

using engine::Vector2;

constexpr ContentLoader::Kind kTrack{"Daily reward track", "no daily rewards"};
// Under the page's title: the counters, then the days, then the timer.
constexpr float kBarFromTop = 150;
constexpr float kBarHeight = 90;
constexpr float kBarWidth = 1080;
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

float DaysHeight(int days) {
    return days > 0 ? static_cast<float>(days) * (kCard.y + kDaySpacing) - kDaySpacing : 0;
}

// Turned, the first half of the days at the right and the rest at the left: as many rows as
// the right column holds.
int WideRows(size_t days) {
    return static_cast<int>((days + 1) / 2);
}

engine::GameObject* MakeDay(Column* column, engine::GameObject* parent, int index, int wideRows) {
    engine::Image* frame = Ui::Panel(parent, "Day" + std::to_string(index + 1), Theme::Card);
    engine::GameObject* card =
        column->Side(column->Add(frame->GetGameObject(), kCard), index < wideRows ? 0 : 1);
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

void FitWide(engine::GameObject* page, Column* days, int rows) {
    // Turned: the cards in two columns a card wide, the balances over the right one and the
    // timer over the left one, the cards lowered under the timer.
    const float timerTop = kBarFromTop;
    const float drop = timerTop + 2 * kTimerHeight + kDaySpacing - kDaysFromTop;
    auto* wide = page->AddComponent<WideColumns>();
    wide->columnWidth = kCard.x;
    wide->gap = Theme::SpaceL;
    wide->height = kDaysFromTop + drop + DaysHeight(rows) + kTimerFromBottom;
    for (const char* part : {"Title", "BackButton"})
        if (engine::GameObject* g = page->Find(part))
            wide->Add(engine::RectTransform::Of(g), WideColumns::WholePage);
    // The bar is a portrait page wide: its counters keep their margin from the column's edge.
    wide->Add(engine::RectTransform::Of(page->Find("Bar")), 0, Vector2{-(kBarWidth - kCard.x) / 2, 0});
    // Over both columns, its two stacks on them.
    days->wideWhen = Column::WideWhen::OwnShape;
    days->sideGap = wide->gap;
    days->sideAlignment = 1;
    wide->Add(engine::RectTransform::Of(days->GetGameObject()), 0, -drop, 2);
    // The caption and the timer keep their order, from the bar's height down.
    const float timerLift = wide->height - timerTop - 2 * kTimerHeight - kTimerFromBottom;
    for (const char* part : {"TimerCaption", "Timer"})
        wide->Add(engine::RectTransform::Of(page->Find(part)), 1, timerLift);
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
    engine::RectTransform::Of(bar)->Place({0.5f, 1}, {kBarWidth, kBarHeight}, {0, -kBarFromTop}, {0.5f, 1});
    auto* ui = CurrencyPage::Build<DailyRewardUI>(
        page, bar,
        {CurrencyType::Coin, CurrencyType::HintWord, CurrencyType::HintKeyboard, CurrencyType::Skip});

    Column* days = Column::Build(page, "Days", kDaySpacing, Insets{0, 0, 0, kDaysFromTop});
    const int wideRows = WideRows(manager->database.rewards.size());
    ui->container = TemplateList::Build(
        days->GetGameObject(),
        [days, wideRows](engine::GameObject* parent, int i) { return MakeDay(days, parent, i, wideRows); });
    // At the page's foot, whatever the track's length.
    ui->timerCaption =
        Place::BottomBar(Ui::Label(page, "TimerCaption", DailyRewardUI::TimerCaptionText, Theme::Body),
                         kTimerHeight, kTimerInset, kTimerFromBottom + kTimerHeight)
            ->GetGameObject();
    CountdownLabel* timer = CountdownLabel::Build(page, "Timer", Theme::Heading);
    Place::BottomBar(timer->GetGameObject(), kTimerHeight, kTimerInset, kTimerFromBottom);
    ui->timerText = timer;
    // A short page (a small phone with a notch) is drawn smaller rather than the last days
    // running into the timer.
    page->AddComponent<PageFit>()->minHeight =
        kDaysFromTop + DaysHeight(static_cast<int>(manager->database.rewards.size())) + kDaySpacing +
        kTimerFromBottom + 2 * kTimerHeight;
    FitWide(page, days, wideRows);

    // The main page's badge (its hook bound with the scene's others) hides in the frame of the
    // claim, not at its next look; held by the page.
    if (mainPage) {
        ui->sceneBindings.push_back(
            manager->OnRewardClaimed.Subscribe(mainPage, &MainPageUI::RefreshDailyRewardBadge));
    }
    return ui;
}

}  // namespace game
