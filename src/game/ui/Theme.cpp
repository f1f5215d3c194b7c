/*
 * Supplies the parts of the look that are worked out in code instead of fixed as constants. The
 * letter palette follows the HighContrast setting, and the chart's highlight takes its colour from
 * that palette. The contrast table stands apart from the setting: it pairs text colours with the
 * surfaces under them and covers both palettes at once. Its rows mostly read the style constants
 * themselves, so a changed colour reaches the table by itself, while a new style or a new surface
 * needs a row of its own.
 */
#include "game/ui/Theme.h"

#include "game/ui/HighContrast.h"

namespace game {

// The setting is read on each call and nothing is kept, so a caller that stores the palette must
// ask again after the player switches. Only the correct and present colours differ; the absent
// grey is the same in both.
LetterPalette Theme::LetterColours() {
    return HighContrast::IsOn() ? HighContrastLetters : UsualLetters;
}

// The chart bar with its tint swapped for the palette's correct colour; sprite, slicing and input
// flag are copied, so the highlighted bar keeps the shape of its neighbours. The values are given
// by position and must follow the order of PanelStyle's fields.
PanelStyle Theme::ChartHighlight() {
    return {ChartBar.sprite, LetterColours().correct, ChartBar.sliced, ChartBar.catchesInput};
}

// Each row is a name, a text colour and a Surface. The rows for coloured tiles and the won bar
// name the constants of both palettes and never call LetterColours, so the result is the same
// whatever the player has chosen. The vector is built anew on each call.
std::vector<ContrastPair> Theme::ContrastPairs() {
    // The tint matters as much as the sprite: the light letters are judged on the art as darkened
    // by TileDefault.
    const Surface plainTile{PlainTile.sprite, "face", PlainTile.tint};
    // The same sprite under the hint tint. Two rows use it, since both the hint's own letter and a
    // letter typed over it must read there.
    const Surface hintTile{PlainTile.sprite, "face", TileHint};
    // The gradient id has to be one that the sprite's SVG defines, and it differs between
    // pictures: "sky" for the page background, "body" for the card, "face" for tiles, keys and
    // buttons.
    const Surface sky{Background.sprite, "sky", Background.tint};
    const Surface card{Card.sprite, "body", Card.tint};
    // Takes the surface from the button style itself, so Disabled(StartButton) gives the grey face
    // with no entry of its own. It fits only sprites whose gradient is "face"; the offer card is a
    // button drawn with the card's sprite, so its row is written out with "body".
    auto face = [](const ButtonStyle& b) { return Surface{b.face.sprite, "face", b.face.tint}; };
    // Entered as a flat colour, the tag's tint alone, so no gradient is looked up. The wheel's
    // amounts are checked against it too.
    const Surface priceTag{nullptr, "", PriceTag.tint};
    // Most surfaces leave `below` at its transparent default. The two message rows set it, once to
    // a white key and once to the night sky, so the same text is checked at both ends of what may
    // lie behind it. The won bar also has two rows, one per palette, and the enter key has three,
    // one for each sprite it can wear under the same tint. The reward amount is set against solid
    // Navy900, the deep shade's colour without its alpha.
    return {
        {"title on background", Title.colour, sky},
        {"heading on background", Heading.colour, sky},
        {"body on background", Body.colour, sky},
        {"accent on background", Accent.colour, sky},
        {"counter on background", CounterValue.colour, sky},
        {"body on flat background", Body.colour, {nullptr, "", FlatBackground.tint}},
        {"accent on flat background", Accent.colour, {nullptr, "", FlatBackground.tint}},
        {"panel heading on card", PanelHeading.colour, card},
        {"panel body on card", PanelBody.colour, card},
        {"reward amount on the deep shade", RewardAmount.colour, {nullptr, "", Navy900}},
        {"button label on primary", ButtonLabel.colour, face(Primary)},
        {"start label on start button", StartButton.label.colour, face(StartButton)},
        {"icon button label", PageIconButton.label.colour, face(PageIconButton)},
        {"square icon button label", SquareIconButton.label.colour, face(SquareIconButton)},
        {"corner button label", CornerButton.label.colour, face(CornerButton)},
        {"shop button label", ShopButton.label.colour, face(ShopButton)},
        {"help glyph on help button", HelpButton.label.colour, face(HelpButton)},
        {"rate button label", RateButton.label.colour, face(RateButton)},
        {"daily reward button label", DailyRewardButton.label.colour, face(DailyRewardButton)},
        {"heading on offer card",
         OfferCard.label.colour,
         {OfferCard.face.sprite, "body", OfferCard.face.tint}},
        {"offer amount on card", OfferAmount.colour, card},
        {"wide button label", WideButton.label.colour, face(WideButton)},
        {"wide price button label", WidePriceButton.label.colour, face(WidePriceButton)},
        {"wide video button label", WideVideoButton.label.colour, face(WideVideoButton)},
        {"secondary button label", SecondaryButton.label.colour, face(SecondaryButton)},
        {"dismiss button label", DismissButton.label.colour, face(DismissButton)},
        {"update button label", UpdateButton.label.colour, face(UpdateButton)},
        {"close button label", CloseButton.label.colour, face(CloseButton)},
        {"day claim button label", DayClaimButton.label.colour, face(DayClaimButton)},
        {"claimed day's label", Disabled(DayClaimButton).label.colour, face(Disabled(DayClaimButton))},
        {"label on disabled button", DisabledButton.label.colour, face(DisabledButton)},
        {"big label on disabled button", Disabled(StartButton).label.colour, face(Disabled(StartButton))},
        {"bar counter on background", BarCounterValue.colour, sky},
        {"caption on background", Caption.colour, sky},
        {"splash title on flat background", SplashTitle.colour, {nullptr, "", FlatBackground.tint}},
        {"panel caption on card", PanelCaption.colour, card},
        {"panel paragraph on card", PanelParagraph.colour, card},
        {"panel emphasis on card", PanelEmphasis.colour, card},
        {"settings row label on card", PanelRowLabel.colour, card},
        {"level figure on card", LevelFigure.colour, card},
        {"statistics figure on card", StatFigure.colour, card},
        {"count on badge", BadgeCount.colour, {Badge.sprite, "face", Badge.tint}},
        {"affordable price on tag", PriceAffordable, priceTag},
        {"short price on tag", PriceShort, priceTag},
        {"wheel amount on its tag", WheelAmount.colour, priceTag},
        {"typed letter on empty tile", TileLetter.colour, plainTile},
        {"typed letter on hinted tile", TileLetter.colour, hintTile},
        {"example letter on plain tile", ExampleLetter.colour, plainTile},
        {"small example letter on plain tile", SmallExampleLetter.colour, plainTile},
        {"example letter on correct tile", ExampleColouredLetter.colour, {"tile_white", "face", TileCorrect}},
        {"example letter on present tile", ExampleColouredLetter.colour, {"tile_white", "face", TilePresent}},
        {"example letter on absent tile",
         SmallExampleColouredLetter.colour,
         {"tile_white", "face", TileAbsent}},
        {"hint letter on hinted tile", TileHintLetter.colour, hintTile},
        {"letter on correct tile", LetterOnColour, {"tile_white", "face", TileCorrect}},
        {"letter on present tile", LetterOnColour, {"tile_white", "face", TilePresent}},
        {"letter on absent tile", LetterOnColour, {"tile_white", "face", TileAbsent}},
        {"letter on high-contrast correct tile",
         LetterOnColour,
         {"tile_white", "face", TileCorrectHighContrast}},
        {"letter on high-contrast present tile",
         LetterOnColour,
         {"tile_white", "face", TilePresentHighContrast}},
        {"key label on key", KeyLabel.colour, {Key.sprite, "face", KeyDefault}},
        {"key label on correct key", KeyLabel.colour, {Key.sprite, "face", TileCorrect}},
        {"key label on present key", KeyLabel.colour, {Key.sprite, "face", TilePresent}},
        {"key label on absent key", KeyLabel.colour, {Key.sprite, "face", TileAbsent}},
        {"enter label on grey key", KeyLabel.colour, {EnterKey.sprite, "face", EnterKey.tint}},
        {"enter label on red key", KeyLabel.colour, {"key_red", "face", EnterKey.tint}},
        {"enter label on blue key", KeyLabel.colour, {"key_blue", "face", EnterKey.tint}},
        {"chart count on its bar", ChartValue.colour, {ChartBar.sprite, "face", ChartBar.tint}},
        {"chart count on the won bar",
         ChartHighlightValue.colour,
         {ChartBar.sprite, "face", UsualLetters.correct}},
        {"chart count on the won bar, high contrast",
         ChartHighlightValue.colour,
         {ChartBar.sprite, "face", HighContrastLetters.correct}},
        {"chart guess number on card", ChartGuess.colour, card},
        {"win heading on card", WinHeading.colour, card},
        {"loss heading on card", LoseHeading.colour, card},
        {"skip heading on card", SkipHeading.colour, card},
        {"earned amount on card", EarnedAmount.colour, card},
        {"answer letter on the loss's tile",
         LoseAnswerLetter.colour,
         {LoseAnswerTile.sprite, "face", LoseAnswerTile.tint}},
        {"answer letter on the skip's tile",
         SkipAnswerLetter.colour,
         {SkipAnswerTile.sprite, "face", SkipAnswerTile.tint}},
        // Top bars, counters, messages.
        {"bar counter on the top bar", BarCounterValue.colour, {BarPanel.sprite, "face", BarPanel.tint}},
        {"power-up count on its badge", PowerUpCount.colour, {Badge.sprite, "face", Badge.tint}},
        {"message over a white key", ToastText.colour, {Toast.sprite, "face", Toast.tint, BrightestBehind}},
        {"message over the night sky", ToastText.colour, {Toast.sprite, "face", Toast.tint, DarkestBehind}},
        {"daily word number on its button", DailyWordNumber.colour, face(PageIconButton)},
        {"daily round label on the top bar",
         DailyRoundLabel.colour,
         {BarPanel.sprite, "face", BarPanel.tint}},
    };
}

}  // namespace game
