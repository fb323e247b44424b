#include "progression/LevelCompletePopup.h"

#include <vector>

#include "AnimationSteps.h"
#include "engine/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/SoundManager.h"
#include "framework/UIAnimation.h"
#include "localization/LocalizedText.h"
#include "localization/TextArguments.h"
#include "progression/GameManager.h"

namespace Hollowpine::Linkwell {

namespace {

/// The delay after the popup's entrance before the gift bar fills.
constexpr float kGiftBarDelay = 0.25f;
/// The wait between the bar's start and the gift's opening, beyond the bar's own run.
constexpr float kGiftOpenDelay = 0.25f;
constexpr float kGiftFadeDuration = 0.5f;
constexpr float kGiftShownSeconds = 1.0f;

/// The text of a key; `fallback` (and one error line) when the sheet has none.
std::string Text(const std::string& key, const std::string& fallback) {
    return LocalizedText::LocalizeOr(key, false, fallback);
}

}  // namespace

std::string LevelCompletePopup::HeaderText(int moves, bool starEarnedNow) {
    const std::string star =
        starEarnedNow ? Text("PopUp.LevelCompleteMessage1", "! You earned a star!") : "!";
    return WithArguments(Text("PopUp.LevelCompleteHeaderMessage", "Solved in {0} moves{1}"),
                         {std::to_string(moves), star});
}

std::string LevelCompletePopup::ProgressText(int count, int period) {
    return WithArguments("{0} / {1}", {std::to_string(count), std::to_string(period)});
}

void LevelCompletePopup::OnShowing(const std::optional<Data>& inData) {
    ResetUI();
    const std::optional<LevelCompleteResult> result = LevelCompleteResult::FromData(inData);
    if (!result) {
        Engine::Log::Warning("[LevelCompletePopup] Shown without the ten values of a result");
        return;
    }
    numMovesMain = result->moves;
    SetupStarImageAndText(result->earnedStarNow, result->hadStar, !result->shownAgain);
    if (Engine::GameObject* next = nextLevelButton.Get()) next->SetActive(!result->isLastLevel);
    SetupGiftProgress(*result);
    Engine::Log::Info("Level complete popup level=" + std::to_string(result->levelNumber) +
                      " moves=" + std::to_string(result->moves) +
                      " lines=" + std::to_string(result->lines) +
                      " star=" + (result->earnedStarNow ? "1" : "0") +
                      " gift=" + (result->giftAwarded ? "1" : "0") +
                      " last=" + (result->isLastLevel ? "1" : "0"));
}

void LevelCompletePopup::OnBackButton() {
    HideWithAction(GameManager::ActionNextLevel);
}

void LevelCompletePopup::ResetUI() {
    StopRoutine(giveGiftAnimRoutine_);
    giveGiftAnimRoutine_ = {};
    GiftBox* box = giftBox.Get();
    if (box) {
        box->StopRoutine(giftBoxAnimRoutine_);
        box->ResetUI();
    }
    giftBoxAnimRoutine_ = {};
    for (Engine::CanvasGroup* group :
         {starEarnedImage.Get(), giftAnimBkgFade.Get(), giftAnimContainer.Get()})
        if (group) UIAnimation::DestroyAllAnimations(group->gameObject());
    // A gift animation cut short (the popup closed during it) must not leave the screen covered.
    if (Engine::CanvasGroup* container = giftAnimContainer.Get()) {
        container->gameObject().SetActive(false);
        container->alpha = 1.0f;
    }
    // Nor a star stopped half grown, or a bar still to fill for the last result.
    if (Engine::CanvasGroup* star = starEarnedImage.Get())
        star->gameObject().rectTransform().localScale = {1, 1, 1};
    if (ProgressBar* bar = giftProgressBar.Get())
        if (Engine::GameObject* fill = bar->bar.Get()) UIAnimation::DestroyAllAnimations(*fill);
}

void LevelCompletePopup::SetupStarImageAndText(bool earnedNow, bool hadStar, bool animate) {
    Engine::CanvasGroup* star = starEarnedImage.Get();
    const bool firstStar = earnedNow && !hadStar;
    if (star) star->alpha = firstStar || hadStar ? 1.0f : 0.0f;
    if (Engine::Text* header = numMovesText.Get())
        header->text = HeaderText(numMovesMain, firstStar);
    if (!firstStar || !star || !animate) return;

    // It appears once the popup has made its own entrance: shrinking into place as it fades in.
    Engine::RectTransform& rect = star->gameObject().rectTransform();
    const UIAnimation::Style scaleStyle =
        starEarnedAnimCurve ? UIAnimation::Style::Custom : UIAnimation::Style::EaseOut;
    UIAnimation* animations[] = {
        &UIAnimation::ScaleX(rect, 1.5f, 1.0f, StarEarnedAnimDuration),
        &UIAnimation::ScaleY(rect, 1.5f, 1.0f, StarEarnedAnimDuration),
        &UIAnimation::Alpha(*star, 0.0f, 1.0f, StarEarnedAnimDuration),
    };
    Fresh(*animations[0], scaleStyle, starEarnedAnimCurve, animDuration);
    Fresh(*animations[1], scaleStyle, starEarnedAnimCurve, animDuration);
    Fresh(*animations[2], UIAnimation::Style::EaseIn, std::nullopt, animDuration);
    for (UIAnimation* a : animations)
        a->Play();
}

void LevelCompletePopup::SetupGiftProgress(const LevelCompleteResult& result) {
    const int g = result.giftPeriod;
    const int from = result.completedBefore % g;
    const int to = result.giftAwarded ? g : result.levelNumber % g;
    const float period = static_cast<float>(g);
    // The bar's widths are taken from its fill area now: the first showing comes before the
    // popup has ever been laid out.
    if (Engine::GameObject* card = animContainer.Get())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(card->rectTransform());
    ProgressBar* bar = giftProgressBar.Get();
    Engine::Text* text = giftProgressText.Get();
    if (!result.newFurthest || result.shownAgain) {
        // A replay shows where the pack stands; a result shown again, where this solve left it.
        const int at = result.newFurthest ? to : from;
        if (text) text->text = ProgressText(at, g);
        if (bar) bar->SetProgress(static_cast<float>(at) / period);
        // A gift the first showing closed on before it could open still opens, once.
        if (result.shownAgain && result.giftAwarded && !giftOpened_)
            giveGiftAnimRoutine_ =
                StartRoutine(PlayGiftAwardedAnimation(animDuration + kGiftBarDelay));
        return;
    }
    giftOpened_ = false;
    if (text) text->text = ProgressText(to, g);
    const float delay =
        animDuration + kGiftBarDelay + (result.earnedStarNow ? StarEarnedAnimDuration : 0.0f);
    if (bar)
        bar->SetProgressAnimated(static_cast<float>(from) / period, static_cast<float>(to) / period,
                                 GiftProgressAnimDuration, delay);
    if (result.giftAwarded)
        giveGiftAnimRoutine_ = StartRoutine(
            PlayGiftAwardedAnimation(delay + GiftProgressAnimDuration + kGiftOpenDelay));
}

void LevelCompletePopup::MoveGiftBoxIntoAnimation() {
    GiftBox* box = giftBox.Get();
    Engine::CanvasGroup* container = giftAnimContainer.Get();
    if (!box || !container) return;
    // Where the box is on the screen now, and how big: the flight starts there.
    Engine::RectTransform& rect = box->rectTransform();
    const Engine::Vector2 at = rect.position();
    const Engine::Vector2 scale = rect.LossyScale();
    box->gameObject().SetParent(&container->gameObject());
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    const Engine::Vector2 parentScale = container->gameObject().rectTransform().LossyScale();
    rect.localScale = {parentScale.x != 0 ? scale.x / parentScale.x : 1.0f,
                       parentScale.y != 0 ? scale.y / parentScale.y : 1.0f, 1.0f};
    rect.SetPosition(at);
}

Engine::Routine LevelCompletePopup::PlayGiftAwardedAnimation(float startDelay) {
    co_await Engine::WaitForSeconds{startDelay};

    giftOpened_ = true;
    if (SoundManager::Exists()) SoundManager::Instance()->Play(GiftAwardedSound);
    if (Engine::CanvasGroup* container = giftAnimContainer.Get()) {
        container->alpha = 1.0f;
        container->gameObject().SetActive(true);
    }
    MoveGiftBoxIntoAnimation();
    if (Engine::CanvasGroup* fade = giftAnimBkgFade.Get()) {
        Fresh(UIAnimation::Alpha(*fade, 0.0f, 1.0f, kGiftFadeDuration), UIAnimation::Style::EaseOut)
            .Play();
    }
    if (GiftBox* box = giftBox.Get()) {
        giftBoxAnimRoutine_ = box->StartRoutine(box->PlayOpenAnimation());
        const Engine::RoutineHandle opening = giftBoxAnimRoutine_;
        Engine::WaitUntil opened{[opening] { return !opening.IsRunning(); }};
        co_await opened;
        giftBoxAnimRoutine_ = {};
    }

    co_await Engine::WaitForSeconds{kGiftShownSeconds};

    if (Engine::CanvasGroup* container = giftAnimContainer.Get()) {
        UIAnimation& out = Fresh(UIAnimation::Alpha(*container, 1.0f, 0.0f, kGiftFadeDuration),
                                 UIAnimation::Style::EaseOut);
        out.Play();
        Engine::WaitUntil faded = Finished(out);
        co_await faded;
    }
    if (Engine::CanvasGroup* container = giftAnimContainer.Get()) {
        container->gameObject().SetActive(false);
        container->alpha = 1.0f;
    }
    giveGiftAnimRoutine_ = {};
}

}  // namespace Hollowpine::Linkwell
