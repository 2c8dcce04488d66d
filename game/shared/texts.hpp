// Every text of the game's alerts and of its tell-a-friend mail, in the 21 languages of the
// rate prompt, read through the same tables (game/rateapp/localisation.hpp). Each says
// what is true on the platform the game runs on.
#pragma once
#include <string>
#include <string_view>

#include "game/rateapp/localisation.hpp"
#include "game/shared/game.hpp"

namespace tilly::texts {

extern const TextTable kOk;
extern const TextTable kCancel;
extern const TextTable kAlertTitle;
extern const TextTable kWarningTitle;
extern const TextTable kErrorTitle;

extern const TextTable kNothingToSave;
// "{place}" is where the picture went: "Pictures › Tilly › Tilly 2027-01-01 19-43-01.png".
extern const TextTable kSavedInFolder;
// "{place}" is the downloaded file's name.
extern const TextTable kSavedAsDownload;
extern const TextTable kSavedToShare;
extern const TextTable kSaveFailed;
extern const TextTable kClearQuestion;
extern const TextTable kLeaveQuestion;

extern const TextTable kMailFailed;
extern const TextTable kMailSubject;
// "{homepage}" is where the game is to be had, "{website}" our site of games for children.
extern const TextTable kMailBody;

// The labels of the grown-ups' settings page, one a row.
extern const TextTable kSettingRotation;
extern const TextTable kSettingPieces;
extern const TextTable kSettingRatePrompt;
extern const TextTable kSettingPromotion;
extern const TextTable kSettingSound;

// The table's text in the game's interface language (English where the device's is not
// one of the 21).
std::string say(Game& game, const TextTable& table);

// `text` with every "{name}" replaced by `value`.
std::string fill(std::string_view text, std::string_view name, std::string_view value);

}  // namespace tilly::texts
