#include "game/rateapp/localisation.hpp"

#include <algorithm>

namespace tilly {

std::string interfaceLanguage(const std::string& deviceCode) {
  // Only a bare code matches: "de-AT", "pt-BR" or "zh-Hans" fall back to English.
  auto it = std::find(kLanguageCodes.begin(), kLanguageCodes.end(), deviceCode);
  return it == kLanguageCodes.end() ? std::string("en") : std::string(*it);
}

std::string_view lookup(const TextTable& table, const std::string& code) {
  auto it = std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code);
  if (it == kLanguageCodes.end()) return table[0];
  return table[static_cast<size_t>(it - kLanguageCodes.begin())];
}

// The texts are shown exactly as written here, full-width punctuation included.
const TextTable kRatingText = {
    "Please support us by rating the game! Thank you!",                  // en English
    "Bitte unterstützen Sie uns, indem Sie das Spiel bewerten! Danke!",  // de German
    "S'il vous plaît nous soutenir en note! Merci!",                     // fr French
    "Si prega di sostenere per il voto! Grazie!",                        // it Italian
    "Apóyenos por favor votar! Gracias!",                                // es Spanish
    "Por favor, apoiem-nos por qualificar! Obrigado!",                   // pt Portuguese
    "Venligst støtte os ved rating! Tak!",                               // da Danish
    "Gelieve ons te steunen op de classificatie! Dank je wel!",          // nl Dutch
    "Auttakaa meitä rankingin mukaan! Kiitos!",                          // fi Finnish
    "Παρακαλούμε να μας στηρίξει με βαθμολογία! Σας ευχαριστούμε!",      // el Greek
    "Tolong dukung kami dengan rating! Terima kasih!",                   // id Indonesian
    "評価にてご対応ください！ありがとうございました！",                  // ja Japanese
    "평가로 저희를 지원하십시오! 감사합니다!",                           // ko Korean
    "Sila menyokong kami dengan rating! Terima kasih!",                  // ms Malay
    "Vennligst støtte oss ved vurdering! Takk skal du ha!",              // no Norwegian
    "Пожалуйста, поддержите нас в рейтинге! Спасибо!",                   // ru Russian
    "请支持我们按评分！谢谢！",                                          // zh Chinese
    "Vänligen stödja oss genom betyg! Tack!",                            // sv Swedish
    "กรุณาสนับสนุนเราโดยการประเมิน! ขอบคุณ!",                                 // th Thai
    "Reytinge göre bize destek olun! Teşekkür ederiz!",                  // tr Turkish
    "Xin hãy ủng hộ chúng tôi bằng cách đánh giá! Cảm ơn bạn!",          // vi Vietnamese
};

const TextTable kExitLabel = {
    "Exit",       // en English
    "Verlassen",  // de German
    "quitter",    // fr French
    "uscire",     // it Italian
    "salida",     // es Spanish
    "sair",       // pt Portuguese
    "afslutte",   // da Danish
    "uitgang",    // nl Dutch
    "poistua",    // fi Finnish
    "έξοδος",     // el Greek
    "keluar",     // id Indonesian
    "終了する",   // ja Japanese
    "출구",       // ko Korean
    "keluar",     // ms Malay
    "avslutter",  // no Norwegian
    "выход",      // ru Russian
    "出口",       // zh Chinese
    "avsluta",    // sv Swedish
    "ทางออก",     // th Thai
    "çıkmak",     // tr Turkish
    "ra",         // vi Vietnamese
};

}  // namespace tilly
