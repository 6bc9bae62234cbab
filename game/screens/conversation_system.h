#pragma once
// The dialogue popup opened over every new gameplay screen: the girl slides in from the right
// and says two lines, the boy slides in from the left and answers. Each line grows its
// speaker's bubble and types itself out; once it is complete a tap anywhere goes on, and the
// tap after the last line closes the popup.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// Where the characters slide and how fast the bubbles grow.
struct ConversationDef {
  float girlFromX = 600, girlToX = -150;  // anchored x of the girl's slide, canvas units
  float boyFromX = -600, boyToX = 150;    // anchored x of the boy's slide, canvas units
  float bubbleGrowSeconds = 0.3f;         // a bubble's scale from 0 to 1
  float moveDuration = 1.0f;              // seconds of a character's slide
  float typeSpeed = 0.05f;                // seconds per typed character
};

class ConversationSystem : public engine::Component {
 public:
  struct DialogueLine {
    std::string speaker;  // "girl" or "boy"
    std::string message;  // a translation key
  };

  // --- Set on the template
  engine::Ref<engine::RectTransform> girl, boy;  // the characters; they slide by anchored position
  engine::Ref<engine::GameObject> girlGO, boyGO;  // shown only while their character speaks
  engine::Ref<engine::RectTransform> girlMessageBox, boyMessageBox;  // speech bubbles; they grow by scale
  engine::Ref<engine::Text> girlText, boyText;  // the line inside each bubble
  engine::Ref<engine::Text> tapToSkipText;      // the tap prompt

  float moveDuration = ConversationDef{}.moveDuration;
  float typeSpeed = ConversationDef{}.typeSpeed;

  static constexpr ConversationDef def{};

 protected:
  // Bubbles shrunk, prompt and characters hidden, then the girl comes in.
  void Start() override;
  // A tap once a line is complete goes on to the next line or ends the dialogue.
  void Update() override;

 private:
  engine::Routine MoveGirlAndStart();
  engine::Routine MoveCharacter(engine::Ref<engine::RectTransform> character, engine::Vector2 start,
                                engine::Vector2 end);
  engine::Routine ScaleIn(engine::Ref<engine::RectTransform> bubble);
  engine::Routine ShowNextMessage();
  engine::Routine TypeText(engine::Ref<engine::Text> label, std::string text);

  int currentIndex = 0;
  bool canSkip = false;
  bool boyHasEntered = false;
  std::array<DialogueLine, 3> conversation{{
      {"girl", "DIALOGUE_LINE_1"},
      {"girl", "DIALOGUE_LINE_2"},
      {"boy", "DIALOGUE_LINE_3"},
  }};
};
