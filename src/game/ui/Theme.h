// The game's look in one place: palette, measures on the 1080x1920 canvas, and the named text,
// panel and button styles that pages ask for ("heading", "card") instead of sizes and colours.
// ContrastPairs() lists every text colour over what it is drawn on, for the legibility check.
#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "game/ui/ButtonStyle.h"
#include "game/ui/ContrastPair.h"
#include "game/ui/Insets.h"
#include "game/ui/LetterPalette.h"
#include "game/ui/PanelStyle.h"
#include "game/ui/TextStyle.h"

namespace game {

struct Theme {
    // Palette (matches the art in assets/art).
    static constexpr engine::Color Navy900 = engine::Color::Rgb255(0x11, 0x14, 0x3a);
    static constexpr engine::Color Navy800 = engine::Color::Rgb255(0x1a, 0x1d, 0x4e);
    static constexpr engine::Color Indigo700 = engine::Color::Rgb255(0x2d, 0x32, 0x80);
    static constexpr engine::Color Indigo500 = engine::Color::Rgb255(0x4a, 0x4f, 0xb8);
    static constexpr engine::Color Gold300 = engine::Color::Rgb255(0xff, 0xe2, 0x7a);
    static constexpr engine::Color Gold500 = engine::Color::Rgb255(0xff, 0xc9, 0x3c);
    static constexpr engine::Color Orange500 = engine::Color::Rgb255(0xff, 0x8c, 0x2b);
    static constexpr engine::Color Red500 = engine::Color::Rgb255(0xef, 0x4a, 0x4a);
    static constexpr engine::Color Green500 = engine::Color::Rgb255(0x5c, 0xc9, 0x4a);
    static constexpr engine::Color Blue500 = engine::Color::Rgb255(0x3d, 0x8e, 0xf0);
    static constexpr engine::Color Gray400 = engine::Color::Rgb255(0x9a, 0xa0, 0xb5);
    static constexpr engine::Color Brown500 = engine::Color::Rgb255(0x8b, 0x5a, 0x3c);
    static constexpr engine::Color Cream100 = engine::Color::Rgb255(0xff, 0xf6, 0xe6);
    static constexpr engine::Color Cream300 = engine::Color::Rgb255(0xf5, 0xdf, 0xb8);
    static constexpr engine::Color Ink = engine::Color::Rgb255(0x2b, 0x23, 0x50);

    // Tints of tiles and keys. The absent grey is mid-bright, so only black letters stay
    // legible on it; the plain tile is a shade darker than the art so light letters read.
    static constexpr engine::Color TileCorrect = engine::Color::Rgb255(0x5c, 0xc9, 0x4a);
    static constexpr engine::Color TilePresent = engine::Color::Rgb255(0xf5, 0xb8, 0x2e);
    static constexpr engine::Color TileAbsent = engine::Color::Rgb255(0x7d, 0x83, 0x98);
    static constexpr engine::Color TileDefault = engine::Color::Rgb255(0xe8, 0xe8, 0xe8);
    static constexpr engine::Color TileHint = engine::Color::Rgb255(0xff, 0xd9, 0x8a);
    static constexpr engine::Color KeyDefault = engine::Color::White();
    // The high-contrast pair: orange and blue stay apart for every common colour blindness. The
    // orange leans to red, so a correct tile never reads as the orange of the shop's buttons.
    static constexpr engine::Color TileCorrectHighContrast = engine::Color::Rgb255(0xff, 0x5f, 0x3d);
    static constexpr engine::Color TilePresentHighContrast = engine::Color::Rgb255(0x5a, 0xa8, 0xf5);
    static constexpr LetterPalette UsualLetters{TileCorrect, TilePresent, TileAbsent};
    static constexpr LetterPalette HighContrastLetters{TileCorrectHighContrast, TilePresentHighContrast,
                                                       TileAbsent};

    // Text colours, by what they sit on.
    static constexpr engine::Color TextOnPanel = engine::Color::Rgb255(0x5a, 0x36, 0x21);
    static constexpr engine::Color TextOnDark = Cream100;
    static constexpr engine::Color TextOnKey = engine::Color::Black();
    static constexpr engine::Color LetterOnTile = Cream100;
    static constexpr engine::Color LetterOnColour = engine::Color::Black();
    // Labels on button faces: a shade under the art's ink, which reads at only 4.3:1 on the
    // lightest blue of a blue button.
    static constexpr engine::Color TextOnButton = engine::Color::Rgb255(0x1b, 0x16, 0x33);
    static constexpr engine::Color Overlay = engine::Color::Rgb255(0x0b, 0x0d, 0x26, 0xb0);
    // A count badge: darker than Red500 so that light digits read on its lightest shade.
    static constexpr engine::Color BadgeRed = engine::Color::Rgb255(0xd6, 0x33, 0x3a);
    // A price on its dark tag: white when the player can pay, a light red when short (pure red
    // on navy reads at under 4:1).
    static constexpr engine::Color PriceAffordable = engine::Color::White();
    static constexpr engine::Color PriceShort = engine::Color::Rgb255(0xff, 0x6b, 0x6b);
    // A progress ring: the arc done over a dim track.
    static constexpr engine::Color RingFill = Gold500;
    static constexpr engine::Color RingTrack = engine::Color::Rgb255(0x11, 0x14, 0x3a, 0x99);

    // Font sizes in canvas units.
    static constexpr float FontTitle = 72;
    static constexpr float FontHeading = 56;
    static constexpr float FontBody = 44;
    static constexpr float FontSmall = 34;
    static constexpr float FontTile = 96;
    static constexpr float FontKey = 52;
    // Balances and scores in a top bar (14 dp digits, see BarDigitsDp).
    static constexpr float FontBarDigits = 52;

    // Spacing scale and common measures in canvas units.
    static constexpr float SpaceXS = 6;
    static constexpr float SpaceS = 14;
    static constexpr float SpaceM = 24;
    static constexpr float SpaceL = 40;
    static constexpr float SpaceXL = 60;
    static constexpr float Margin = 32;
    static constexpr float TopBarHeight = 150;

    // Touch sizes. The 1080-unit canvas spans a phone's short side, about 411 dp, so a dp is
    // 2.625 units; a landscape screen lays its controls out at the same units per dp.
    static constexpr float UnitsPerDp = 2.625f;
    static constexpr float Dp(float dp) { return dp * UnitsPerDp; }
    static constexpr float MinButtonHeight = 44 * UnitsPerDp;
    static constexpr float MinKeyHeight = 48 * UnitsPerDp;
    static constexpr float MinKeyWidth = 28 * UnitsPerDp;

    // Text styles.
    static constexpr TextStyle Title{FontTitle, TextOnDark, true, engine::TextAnchor::MiddleCenter,
                                     true,      FontHeading};
    static constexpr TextStyle Heading{FontHeading, TextOnDark};
    static constexpr TextStyle Body{FontBody, TextOnDark};
    static constexpr TextStyle Accent{FontBody, Gold300};
    static constexpr TextStyle PanelHeading{FontHeading, TextOnPanel, true, engine::TextAnchor::MiddleCenter,
                                            true,        FontSmall};
    static constexpr TextStyle PanelBody{FontBody, TextOnPanel, false, engine::TextAnchor::MiddleCenter,
                                         true,     FontSmall};
    static constexpr TextStyle KeyLabel{FontKey, TextOnKey, true};
    static constexpr TextStyle TileLetter{FontTile, LetterOnTile, true};
    // Regular weight and a little smaller than a typed letter, so a hint never reads as typed;
    // opaque, since a faded hint was lost at phone size.
    static constexpr TextStyle TileHintLetter{FontTile * 0.8f, LetterOnTile};
    static constexpr TextStyle ButtonLabel{FontHeading, TextOnButton, true};
    static constexpr TextStyle CounterValue{FontBody, TextOnDark, true, engine::TextAnchor::MiddleRight};
    // The balances and scores of a page's top bar: digits at least BarDigitsDp tall, never shrunk.
    static constexpr TextStyle BarCounterValue{FontBarDigits, TextOnDark, true,
                                               engine::TextAnchor::MiddleRight};
    // A short line under an icon button, on the page background.
    static constexpr TextStyle Caption{FontSmall, TextOnDark,      false, engine::TextAnchor::MiddleCenter,
                                       true,      FontSmall * 0.7f};
    // The same on a card: explanations and the names of figures.
    static constexpr TextStyle PanelCaption{
        FontSmall, TextOnPanel, false, engine::TextAnchor::MiddleCenter, true, FontSmall * 0.7f};
    // Running text on a card, right-aligned as Persian reads.
    static constexpr TextStyle PanelParagraph{FontBody, TextOnPanel, false, engine::TextAnchor::MiddleRight,
                                              true,     FontSmall};
    // A bold centred line on a card (what an example shows).
    static constexpr TextStyle PanelEmphasis{FontBody, TextOnPanel, true, engine::TextAnchor::MiddleCenter,
                                             true,     FontSmall};
    // The name of a settings row, at the right of its switch.
    static constexpr TextStyle PanelRowLabel{FontBody, TextOnPanel, true, engine::TextAnchor::MiddleRight};
    // Big numbers on a card: the player's level, the figures of the statistics.
    static constexpr TextStyle LevelFigure{FontTitle * 1.4f, TextOnPanel, true};
    static constexpr TextStyle StatFigure{
        FontTitle * 1.3f, TextOnPanel, true, engine::TextAnchor::MiddleCenter, true, FontHeading};
    // The game's name on the loading screen.
    static constexpr TextStyle SplashTitle{FontTitle * 2, Gold300, true};
    // The label of the one big button of a page.
    static constexpr TextStyle BigButtonLabel{FontTitle, TextOnButton, true};
    // A glyph drawn as text on a small button ("?"); dark, since a light one is lost on green.
    static constexpr TextStyle GlyphLabel{FontTitle, TextOnButton, true};
    // Letters of the example words (how-to-play, tutorial): on a plain tile, on a coloured one.
    static constexpr TextStyle ExampleLetter{FontTile * 0.8f, LetterOnTile, true};
    static constexpr TextStyle ExampleColouredLetter{FontTile * 0.8f, LetterOnColour, true};
    static constexpr TextStyle SmallExampleLetter{FontHeading, LetterOnTile, true};
    static constexpr TextStyle SmallExampleColouredLetter{FontHeading, LetterOnColour, true};
    // The count on a badge, and a price on its tag (coloured by PriceTag).
    static constexpr TextStyle BadgeCount{
        FontSmall - 4, TextOnDark, true, engine::TextAnchor::MiddleCenter, false, FontSmall * 0.5f};
    // A chest reward's "x120" under its icon, on the popup's backdrop.
    static constexpr TextStyle RewardAmount{FontHeading, TextOnDark, true};
    // What an offer on a card pays (the shop's free coins).
    static constexpr TextStyle OfferAmount{FontHeading, TextOnPanel, true};
    // A prize's amount on its dark tag on the lucky spin wheel.
    static constexpr TextStyle WheelAmount{FontSmall, TextOnDark, true};
    static constexpr TextStyle PriceValue{FontBody, PriceAffordable, true, engine::TextAnchor::MiddleRight};

    // Panel styles.
    static constexpr PanelStyle Background{"bg_plain", engine::Color::White(), false, true};
    static constexpr PanelStyle FlatBackground{nullptr, Navy800, false, true};
    static constexpr PanelStyle Card{"panel"};
    static constexpr PanelStyle Backdrop{nullptr, Overlay, false, true};
    // No card at all: what sits on it shows straight on the backdrop (the chest popup, whose
    // whole face fades, where a full card would cost a frame's budget to blend).
    static constexpr PanelStyle Bare{nullptr, {0, 0, 0, 0}, false, false};
    // Deepens a backdrop to near night, for a popup with no card: the page must not read through.
    static constexpr PanelStyle DeepShade{nullptr, engine::Color::Rgb255(0x11, 0x14, 0x3a, 0xe0), false,
                                          false};
    static constexpr PanelStyle Key{"key", KeyDefault, true, true};
    static constexpr PanelStyle EnterKey{"key_gray", KeyDefault, true, true};
    static constexpr PanelStyle PlainTile{"tile_brown", TileDefault};
    static constexpr PanelStyle Badge{"badge", BadgeRed, false, false};
    // The dark tag a price sits on, so both its colours read.
    static constexpr PanelStyle PriceTag{"white", Navy800, true, false};

    // Button faces.
    static constexpr PanelStyle GreenFace{"button_green", engine::Color::White(), true, true};
    static constexpr PanelStyle BlueFace{"button_blue", engine::Color::White(), true, true};
    static constexpr PanelStyle OrangeFace{"button_orange", engine::Color::White(), true, true};
    static constexpr PanelStyle GreyFace{"button_gray", engine::Color::White(), true, true};

    // Button styles.
    static constexpr ButtonStyle Primary{GreenFace, ButtonLabel, {480, 150}};
    // The main page's start button; its label sits above the face's lip.
    static constexpr ButtonStyle StartButton{GreenFace, BigButtonLabel, {720, 210}, {0, 10, 0, 0}};
    // Blue buttons drawn by an icon: on the main page, on the game page, in a page's corner.
    static constexpr ButtonStyle PageIconButton{BlueFace, ButtonLabel, {200, 180}};
    static constexpr ButtonStyle SquareIconButton{BlueFace, ButtonLabel, {150, 140}};
    static constexpr ButtonStyle CornerButton{BlueFace, ButtonLabel, {140, 130}};
    static constexpr ButtonStyle ShopButton{OrangeFace, ButtonLabel, {150, 140}};
    static constexpr ButtonStyle HelpButton{GreenFace, GlyphLabel, {150, 140}, {0, 8, 0, 0}};
    // The label leaves room at the right for the heart icon.
    static constexpr ButtonStyle RateButton{OrangeFace, ButtonLabel, {560, 140}, {0, 8, 110, 0}};
    // A popup's wide buttons: the main action, the same with a price tag or a video icon at the
    // left (the label leaves that part free), and the smaller ones under them.
    static constexpr ButtonStyle WideButton{GreenFace, ButtonLabel, {640, 140}};
    static constexpr ButtonStyle WidePriceButton{GreenFace, ButtonLabel, {640, 140}, {230, 0, 40, 0}};
    static constexpr ButtonStyle WideVideoButton{BlueFace, ButtonLabel, {640, 140}, {130, 0, 40, 0}};
    static constexpr ButtonStyle SecondaryButton{BlueFace, ButtonLabel, {480, 120}};
    static constexpr ButtonStyle DismissButton{GreyFace, ButtonLabel, {480, 120}};
    static constexpr ButtonStyle UpdateButton{GreenFace, ButtonLabel, {560, 140}};
    static constexpr ButtonStyle CloseButton{GreyFace, ButtonLabel, {420, 120}};
    // The claim on a daily reward day's card.
    static constexpr ButtonStyle DayClaimButton{GreenFace, ButtonLabel, {320, 132}};
    // The shop's free-coins offer: the whole card is the button; its labels are the card's own.
    static constexpr ButtonStyle OfferCard{
        {"panel", engine::Color::White(), true, true}, PanelHeading, {1016, 300}};
    // The shop's wide daily-reward button; the label leaves room at the right for its icon.
    static constexpr ButtonStyle DailyRewardButton{OrangeFace, ButtonLabel, {760, 160}, {0, 8, 150, 0}};
    // A settings switch: its picture is the face, no label.
    static constexpr ButtonStyle Toggle{
        {"toggle_on", engine::Color::White(), false, true}, ButtonLabel, {210, 116}};
    // The keyboard's keys; their size comes from the page's layout (Sized).
    static constexpr ButtonStyle LetterKey{Key, KeyLabel, {82, 140}};
    static constexpr ButtonStyle EnterKeyButton{EnterKey, KeyLabel, {140, 140}};
    static constexpr ButtonStyle BackspaceKey{Key, KeyLabel, {122, 140}};
    // A button that is its own picture (the power-ups), at its art's shape.
    static constexpr ButtonStyle PictureButton(const char* sprite, engine::Vector2 size) {
        return {{sprite, engine::Color::White(), false, true}, ButtonLabel, size};
    }
    // The locked or unavailable look of any button: grey face, same label, size and insets.
    static constexpr ButtonStyle Disabled(const ButtonStyle& style) {
        ButtonStyle grey = style;
        grey.face = GreyFace;
        return grey;
    }
    static constexpr ButtonStyle DisabledButton{GreyFace, ButtonLabel, {480, 150}};  // Disabled(Primary)
    static_assert(LetterKey.size.y >= MinKeyHeight && LetterKey.size.x >= MinKeyWidth);
    static_assert(Toggle.size.y >= MinButtonHeight && DayClaimButton.size.y >= MinButtonHeight);

    // The statistics chart: grey bars with light counts, the bar of the round just won in the
    // palette's correct colour (green, or orange in high contrast) with dark counts.
    static constexpr engine::Color ChartBarTint = engine::Color::Rgb255(0x5d, 0x63, 0x78);
    static constexpr PanelStyle ChartBar{"bar", ChartBarTint, true, false};
    static constexpr TextStyle ChartValue{FontSmall, TextOnDark,      true, engine::TextAnchor::MiddleLeft,
                                          false,     FontSmall * 0.6f};
    static constexpr TextStyle ChartHighlightValue{
        FontSmall, TextOnButton, true, engine::TextAnchor::MiddleLeft, false, FontSmall * 0.6f};
    static constexpr TextStyle ChartGuess{FontBody, TextOnPanel, true};
    // The highlighted bar's look for the chosen letter palette.
    static PanelStyle ChartHighlight();

    // The round-end popup: a heading of its own per ending (a win's deep green, a loss's night
    // blue, a skip's plain brown), the win's gold burst, what a win earned, and the answer's
    // tiles after a loss (night blue) or a skip (grey), never in the win's green.
    static constexpr engine::Color WinHeadingColour = engine::Color::Rgb255(0x23, 0x6b, 0x1f);
    static constexpr TextStyle WinHeading{FontTitle, WinHeadingColour, true, engine::TextAnchor::MiddleCenter,
                                          false,     FontHeading};
    static constexpr TextStyle LoseHeading{FontTitle, Indigo700,  true, engine::TextAnchor::MiddleCenter,
                                           false,     FontHeading};
    static constexpr TextStyle SkipHeading{FontTitle, TextOnPanel, true, engine::TextAnchor::MiddleCenter,
                                           false,     FontHeading};
    static constexpr engine::Color WinRays = Gold500;
    static constexpr TextStyle EarnedAmount{FontTitle, TextOnPanel, true, engine::TextAnchor::MiddleRight,
                                            false,     FontHeading};
    static constexpr PanelStyle LoseAnswerTile{"tile_white", Indigo500, true, false};
    static constexpr PanelStyle SkipAnswerTile{"tile_white", TileAbsent, true, false};
    static constexpr TextStyle LoseAnswerLetter{FontHeading, LetterOnTile, true};
    static constexpr TextStyle SkipAnswerLetter{FontHeading, LetterOnColour, true};

    // Top bars, counters, messages and the loading bar.
    // Latin digits of Vazirmatn stand 0.72 of the font size.
    static constexpr float DigitHeight = 0.72f;
    static constexpr float BarDigitsDp = 14;
    static_assert(FontBarDigits * DigitHeight >= BarDigitsDp * UnitsPerDp);
    static constexpr float PowerUpButtonDp = 44;
    // A page's top bar: one tray behind its counters and buttons.
    static constexpr PanelStyle BarPanel{"bar_panel", engine::Color::White(), true, false};
    // A balance that opens the shop (the main page's coins): the counter on a tray of its own.
    static constexpr ButtonStyle WalletButton{
        {"bar_panel", engine::Color::White(), true, true}, ButtonLabel, {320, 132}};
    // A power-up's balance on its button: a badge big enough for bar-sized digits.
    static constexpr float PowerUpBadge = 72;
    static constexpr TextStyle PowerUpCount{FontBarDigits, TextOnDark, true};
    // Where a card's face ends inside its rim (panel.svg at 1x, kept by the 9-slice corners).
    static constexpr Insets CardFace{34, 48, 34, 36};
    // A short message over whatever is on screen: an opaque night-blue pill, light bold text.
    static constexpr PanelStyle Toast{"toast", engine::Color::White(), true, false};
    static constexpr TextStyle ToastText{FontBody, TextOnDark, true, engine::TextAnchor::MiddleCenter,
                                         true,     FontSmall};
    // The brightest and darkest things a message may lie over: a white key, the night sky.
    static constexpr engine::Color BrightestBehind = engine::Color::White();
    static constexpr engine::Color DarkestBehind = engine::Color::Rgb255(0x05, 0x06, 0x1a);
    // The loading bar: a glossy gold capsule in a rounded groove.
    static constexpr PanelStyle ProgressTrack{"progress_track", engine::Color::White(), true, false};
    static constexpr PanelStyle ProgressFill{"progress_fill", engine::Color::White(), false, false};
    // The word of the day: the day's number on its main page button, and the daily round's label
    // in the game page's top bar.
    static constexpr TextStyle DailyWordNumber{
        FontSmall, TextOnButton, true, engine::TextAnchor::MiddleCenter, false, FontSmall * 0.6f};
    static constexpr TextStyle DailyRoundLabel{
        FontBody, Gold300, true, engine::TextAnchor::MiddleCenter, true, FontSmall * 0.7f};

    // The letter palette the player has chosen (HighContrast), for tiles, keys and pictures of them.
    static LetterPalette LetterColours();

    // Every text colour over every surface it is drawn on.
    static std::vector<ContrastPair> ContrastPairs();
};

}  // namespace game
