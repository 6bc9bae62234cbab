// The translation table: 47 keys, each with its English, French and Hebrew text.
// Hebrew is written here in reading order; rows marked Reversed are turned into display
// order (for left-to-right labels) when the table is built, rows marked AsWritten are kept
// as they are (labels switched to right-to-left, and the English CLICKHERE).
#include "game/text/display_order.h"
#include "game/text/localization_manager.h"

namespace {

enum class Hebrew { Reversed, AsWritten };

struct Row {
  const char* key;
  const char* english;
  const char* french;
  const char* hebrew;  // reading order
  Hebrew stored;
};

// Only COIN_REWARD holds a placeholder ("{0}", the coin count). The question of
// WHICH_SYNAPGOGUE_QUESTION has no "?": the quiz adds it (French text ends in a space).
constexpr Row kRows[] = {
    {"LEVEL", "LEVEL", "NIVEAU", "רמה", Hebrew::Reversed},
    {"PLAY", "PLAY", "JOUER", "שחק", Hebrew::Reversed},
    {"LOADING_AD", "Loading Ad...", "Chargement de la pub...", "טוען פרסומת...", Hebrew::Reversed},
    // Hebrew spelled "טעון", as the game has always shown it.
    {"LOADING", "Loading...", "Chargement...", "טעון...", Hebrew::Reversed},
    {"BOSS_CHALLENGE", "BOSS CHALLENGE", "DÉFI DU BOSS", "אתגר הבוס", Hebrew::Reversed},
    {"NEXT", "Next", "Suivant", "הבא", Hebrew::Reversed},
    {"REWARD", "REWARD", "RÉCOMPENSE", "פרס", Hebrew::Reversed},
    {"SKIP", "SKIP", "PASSER", "דלג", Hebrew::Reversed},
    {"GAME_OVER_HIT_PERSON", "You just hit a person", "Tu viens de renverser quelqu'un", "הרגע פגעת באדם",
     Hebrew::Reversed},
    {"GAME_OVER_OUT_OF_MOVES", "Oops! out of moves", "Oups ! Plus de coups", "אופס! נגמרו המהלכים",
     Hebrew::Reversed},
    {"GAME_OVER_OUT_OF_TIME", "Oops! out of time", "Oups ! Temps écoulé", "אופס! נגמר הזמן", Hebrew::Reversed},
    {"MOVES", "Moves", "Coups", "מהלכים", Hebrew::Reversed},
    // Theme names: the name of a theme record is one of these keys.
    {"Classic", "Classic", "Classique", "קלאסי", Hebrew::Reversed},
    {"Service", "Service", "Service", "שירות", Hebrew::Reversed},
    {"Vintage", "Vintage", "Rétro", "וינטג'", Hebrew::Reversed},
    {"Sci-fi", "Sci-fi", "Science-fiction", "מדע בדיוני", Hebrew::Reversed},
    {"ZEK", "Zek", "Zek", "זק", Hebrew::Reversed},
    {"GREYVEIL", "Greyveil", "Greyveil", "גרייוויל", Hebrew::Reversed},
    {"SPELLSHADE", "Spellshade", "Spellshade", "ספלשייד", Hebrew::Reversed},
    {"REDCAP", "Redcap", "Redcap", "רדקאפ", Hebrew::Reversed},
    {"Farm", "Farm", "Ferme", "חווה", Hebrew::Reversed},
    {"Snow", "Snow", "Neige", "שלג", Hebrew::Reversed},
    {"Desert", "Desert", "Désert", "מדבר", Hebrew::Reversed},
    {"City", "City", "Ville", "עיר", Hebrew::Reversed},
    {"Road1", "Road 1", "Route 1", "כביש 1", Hebrew::Reversed},
    {"Road2", "Road 2", "Route 2", "כביש 2", Hebrew::Reversed},
    {"Road3", "Road 3", "Route 3", "כביש 3", Hebrew::Reversed},
    {"Road4", "Road 4", "Route 4", "כביש 4", Hebrew::Reversed},
    {"EXIT_HEADER", "Exit", "Quitter", "יציאה", Hebrew::Reversed},
    {"EXIT_DESCRIPTION", "You sure want to exit the game?", "Tu veux vraiment quitter le jeu ?",
     "בטוח שברצונך לצאת מהמשחק?", Hebrew::Reversed},
    {"YES", "Yes", "Oui", "כן", Hebrew::Reversed},
    {"NO", "No", "Non", "לא", Hebrew::Reversed},
    {"RATE_HEADER", "Rate Us", "Note-nous", "דרג אותנו", Hebrew::Reversed},
    {"RATE_DESCRIPTION", "Rate us 5 stars and support us", "Donne-nous 5 étoiles et soutiens-nous",
     "דרג אותנו 5 כוכבים ותמוך בנו", Hebrew::Reversed},
    {"RATE", "Rate", "Noter", "דרג", Hebrew::Reversed},
    {"CLOSE", "Close", "Fermer", "סגור", Hebrew::Reversed},
    {"PURCHASE_HEADER", "Purchase Coin", "Acheter des pièces", "רכישת מטבעות", Hebrew::Reversed},
    // Hebrew spelled with alef, as the game has always shown it.
    {"COIN_REWARD", "{0} coins", "{0} pièces", "מטבאות {0}", Hebrew::Reversed},
    {"VICTORY_MESSAGE", "Bravo! You made it to the synagogue!", "Bravo ! Tu es arrivé à la synagogue !",
     "כל הכבוד הגעת לבית כנסת", Hebrew::AsWritten},
    {"CORRECT_SYMBOL_MESSAGE", "Yes! That's the symbol you saw. Bravo!",
     "Oui ! C'est bien le symbole que tu as vu. Bravo !", "כן זה הסמל שראית כל הכבוד", Hebrew::AsWritten},
    {"WRONG_SYMBOL_MESSAGE", "Oops! Try again!", "Oups ! Essaie encore !", "אופס נסה שוב", Hebrew::AsWritten},
    {"DIALOGUE_LINE_1", "Oh no, my car is stuck and I need to get to the synagogue.",
     "Oh non, ma voiture est bloquée et je dois aller à la synagogue.",
     "אוי לא, המכונית שלי תקועה ואני צריכה להגיע לבית הכנסת.", Hebrew::Reversed},
    {"DIALOGUE_LINE_2", "Can you help me?", "Peux-tu m'aider ?", "אתה יכול לעזור לי?", Hebrew::Reversed},
    {"DIALOGUE_LINE_3", "Of course! I'll help you get there safely.",
     "Bien sûr ! Je vais t'aider à y arriver sain et sauf.", "בטח! אעזור לך להגיע לשם בשלום.", Hebrew::Reversed},
    {"WHICH_SYNAPGOGUE_QUESTION", "Which synagogue did you see", "Quelle synagogue as-tu vue ",
     "איזה בית כנסת ראית", Hebrew::Reversed},
    {"TAP_TO_SKIP", "Tap to skip", "Touche pour passer", "הקש כדי לדלג", Hebrew::Reversed},
    {"CLICKHERE", "Click here", "Clique ici", "Click here", Hebrew::AsWritten},
};

}  // namespace

LocalizationManager::Table LocalizationManager::BuildTranslations() {
  Table table;
  for (const Row& row : kRows) {
    Texts texts;
    texts.emplace(GameLanguage::English, row.english);
    texts.emplace(GameLanguage::French, row.french);
    texts.emplace(GameLanguage::Hebrew, row.stored == Hebrew::Reversed ? DisplayOrder(row.hebrew) : row.hebrew);
    table.translations.emplace(row.key, std::move(texts));
    table.order.emplace_back(row.key);
  }
  return table;
}
