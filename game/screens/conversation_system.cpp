/*
 * Plays a fixed list of lines as a chain of routines: the opening slide leads into
 * ShowNextMessage, which brings in the speaker, grows the bubble, types the text and only then
 * sets canSkip. Update reacts to a tap only while canSkip is set and clears it at once, so a new
 * message routine starts only after the previous line is complete. currentIndex is the line being
 * shown and moves on only in Update.
 */
#include "game/screens/conversation_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/utf8.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

namespace {
using GameLanguage = GeneralDataManager::GameLanguage;

constexpr double kClockSlack = 1e-4;  // seconds; float steps of the game clock fall this short of a due time

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void SetScale(const engine::Ref<engine::RectTransform>& rect, float scale) {
  if (rect) rect->transform().SetLocalScale({scale, scale, scale});
}

void ShowPrompt(const engine::Ref<engine::Text>& prompt, bool on) {
  if (prompt) prompt->gameObject().SetActive(on);
}
}  // namespace

void ConversationSystem::Start() {
  SetScale(girlMessageBox, 0);
  SetScale(boyMessageBox, 0);
  if (tapToSkipText) tapToSkipText->text = LocalizationManager::Translate("TAP_TO_SKIP");
  ShowPrompt(tapToSkipText, false);
  SetActive(girlGO, false);
  SetActive(boyGO, false);
  StartRoutine(MoveGirlAndStart());
}

void ConversationSystem::Update() {
  if (!canSkip || !engine::Input::GetPointerDown()) return;
  ShowPrompt(tapToSkipText, false);
  // Cleared before the next routine starts, so taps during growing and typing are ignored. After
  // the last line it stays false, and the popup is hidden only once.
  canSkip = false;
  ++currentIndex;
  if (SoundManager::inst) SoundManager::inst->Play("Click", false, 0);
  // With three lines the indices are 0 to 2; the tap after the third line makes the index 3 and
  // ends the dialogue.
  if (currentIndex < static_cast<int>(conversation.size())) {
    StartRoutine(ShowNextMessage());
    return;
  }
  SetActive(girlGO, false);
  SetActive(boyGO, false);
  engine::Log::Info("Conversation finished.");
  if (GameManager::Instance) GameManager::Instance->Hide_Popup();
}

engine::Routine ConversationSystem::MoveGirlAndStart() {
  // The height comes from the layout, so the slide changes x only.
  const float y = girl ? girl->anchoredPosition.y : 0;
  co_await MoveCharacter(girl, {def.girlFromX, y}, {def.girlToX, y});
  co_await ShowNextMessage();
}

engine::Routine ConversationSystem::MoveCharacter(engine::Ref<engine::RectTransform> character, engine::Vector2 start,
                                                  engine::Vector2 end) {
  if (!character) co_return;
  character->gameObject().SetActive(true);
  character->anchoredPosition = start;
  for (float elapsed = 0; elapsed < moveDuration; elapsed += engine::Time::deltaTime()) {
    const float t = std::clamp(elapsed / moveDuration, 0.0f, 1.0f);
    // Linear in time: the girl's slide from 600 to -150 with a duration of 1 s stands at 600 - 750
    // * 0.25 = 412.5 after 0.25 s. The reference is tested again because the character may go
    // between frames.
    if (character) character->anchoredPosition = start + (end - start) * t;
    co_await engine::NextFrame{};
  }
  // The loop stops before t reaches 1, so the exact end is set here; this also covers a duration
  // of zero.
  if (character) character->anchoredPosition = end;
}

engine::Routine ConversationSystem::ScaleIn(engine::Ref<engine::RectTransform> bubble) {
  const float seconds = def.bubbleGrowSeconds;
  for (float elapsed = 0; elapsed < seconds; elapsed += engine::Time::deltaTime()) {
    SetScale(bubble, std::clamp(elapsed / seconds, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  // Sets the full size the loop never quite reaches.
  SetScale(bubble, 1);
}

engine::Routine ConversationSystem::ShowNextMessage() {
  const DialogueLine& line = conversation.at(static_cast<std::size_t>(currentIndex));
  const std::string speaker = line.speaker;
  const std::string text = LocalizationManager::Translate(line.message);
  // The boy's slide plays once, before his first line; the girl's has already run in
  // MoveGirlAndStart.
  if (speaker == "boy" && !boyHasEntered) {
    SetActive(girlGO, false);
    const float y = boy ? boy->anchoredPosition.y : 0;
    co_await MoveCharacter(boy, {def.boyFromX, y}, {def.boyToX, y});
    boyHasEntered = true;
  }
  SetActive(girlGO, speaker == "girl");
  SetActive(boyGO, speaker == "boy");
  SetScale(girlMessageBox, 0);
  SetScale(boyMessageBox, 0);
  const bool girlSpeaks = speaker == "girl";
  const engine::Ref<engine::Text> label = girlSpeaks ? girlText : boyText;
  const engine::Ref<engine::RectTransform> bubble = girlSpeaks ? girlMessageBox : boyMessageBox;
  // Emptied before the bubble grows, or the speaker's previous line would show in it until typing
  // starts.
  if (label) label->text.clear();
  co_await ScaleIn(bubble);
  co_await TypeText(label, text);
  ShowPrompt(tapToSkipText, true);
  canSkip = true;
}

engine::Routine ConversationSystem::TypeText(engine::Ref<engine::Text> label, std::string text) {
  if (!label) co_return;
  label->text.clear();
  const GameLanguage language = GeneralDataManager::SelectedLanguage();
  // Hebrew lines are stored in display order: each character goes in front, and the
  // right-to-left label then reads them correctly.
  const bool inFront = language == GameLanguage::Hebrew;
  if (inFront)
    label->rightToLeft = true;
  else if (language == GameLanguage::French && GameManager::Instance)
    label->font = {GameManager::Instance->Arial};
  // Each wait ends typeSpeed after the one before on the game clock, so frame rounding does
  // not add up over a long line.
  double due = engine::Time::time();
  std::u32string shown;
  // Decoding to whole code points keeps a character of several bytes from being cut in half on the
  // label.
  for (const char32_t character : engine::DecodeUtf8(text)) {
    // For a stored "abc" the label shows "a", "ba", "cba" in Hebrew and "a", "ab", "abc"
    // otherwise.
    if (inFront)
      shown.insert(shown.begin(), character);
    else
      shown.push_back(character);
    if (label) label->text = engine::EncodeUtf8(shown);
    // Starting at 10 s with a typeSpeed of 0.05, the waits are due at 10.05 and 10.10; a frame
    // arriving at 10.06 shortens the second wait instead of delaying it.
    due += typeSpeed;
    engine::WaitUntil typed{[due] { return engine::Time::time() >= due - kClockSlack; }};
    co_await typed;
  }
}
