/*
 * Holds the words of the game's message boxes, its mail to a friend and its settings page in 21
 * languages, and turns a table into a finished sentence. Each table is a plain list in which the
 * position alone tells the language. A caller takes the row for the current language with say()
 * and, where the sentence holds a name in braces, passes the result through fill() once for each
 * such name. The tables are constants and neither function keeps any state, so the one order that
 * matters is say() before fill().
 */
#include "game/shared/texts.hpp"

#include "engine/platform/services.hpp"

namespace tilly::texts {

// The order of every table is that of kLanguageCodes. French puts a no-break space before
// "!", "?" and ":" and inside its quotation marks, so that no line begins with them.

const TextTable kOk = {
    "OK",       // en
    "OK",       // de
    "OK",       // fr
    "OK",       // it
    "Aceptar",  // es
    "OK",       // pt
    "OK",       // da
    "OK",       // nl
    "OK",       // fi
    "Εντάξει",  // el
    "OK",       // id
    "OK",       // ja
    "확인",     // ko
    "OK",       // ms
    "OK",       // no
    "ОК",       // ru (Cyrillic letters)
    "确定",     // zh
    "OK",       // sv
    "ตกลง",     // th
    "Tamam",    // tr
    "OK",       // vi
};

// Equal words in neighbouring languages are separate entries and must stay so: Indonesian and
// Malay both say "Batal", Norwegian and Swedish both "Avbryt". If the Malay row (index 13) were
// dropped as a repeat, the Norwegian word would slide into its place, Norwegian would show the
// Russian "Отмена", and each language after it would be off by one as well. The tags at the line
// ends are for the reader only; the compiler checks none of them.
const TextTable kCancel = {
    "Cancel",      // en
    "Abbrechen",   // de
    "Annuler",     // fr
    "Annulla",     // it
    "Cancelar",    // es
    "Cancelar",    // pt
    "Annuller",    // da
    "Annuleren",   // nl
    "Peruuta",     // fi
    "Άκυρο",       // el
    "Batal",       // id
    "キャンセル",  // ja
    "취소",        // ko
    "Batal",       // ms
    "Avbryt",      // no
    "Отмена",      // ru
    "取消",        // zh
    "Avbryt",      // sv
    "ยกเลิก",       // th
    "İptal",       // tr
    "Hủy",         // vi
};

// The mildest of the three titles. Many rows use the word for a notice and not for an alarm
// ("Hinweis", "Information", "お知らせ"), and a changed translation should keep that tone, because
// kWarningTitle and kErrorTitle carry the stronger ones.
const TextTable kAlertTitle = {
    "Alert",          // en
    "Hinweis",        // de
    "Information",    // fr
    "Avviso",         // it
    "Aviso",          // es
    "Aviso",          // pt
    "Besked",         // da
    "Melding",        // nl
    "Ilmoitus",       // fi
    "Ειδοποίηση",     // el
    "Pemberitahuan",  // id
    "お知らせ",       // ja
    "알림",           // ko
    "Makluman",       // ms
    "Melding",        // no
    "Сообщение",      // ru
    "提示",           // zh
    "Meddelande",     // sv
    "แจ้งให้ทราบ",      // th
    "Bilgi",          // tr
    "Thông báo",      // vi
};

// One step stronger than kAlertTitle: "Achtung" against "Hinweis", "警告" against "提示". In each of
// the 21 languages the two tables use different words, so a reader can tell a warning from a
// notice by the title alone. Keep them apart when changing either one; Spanish, for example, has
// "Aviso" there and "Atención" here.
const TextTable kWarningTitle = {
    "Warning",        // en
    "Achtung",        // de
    "Attention",      // fr
    "Attenzione",     // it
    "Atención",       // es
    "Atenção",        // pt
    "Advarsel",       // da
    "Waarschuwing",   // nl
    "Varoitus",       // fi
    "Προειδοποίηση",  // el
    "Peringatan",     // id
    "注意",           // ja
    "경고",           // ko
    "Amaran",         // ms
    "Advarsel",       // no
    "Внимание",       // ru
    "警告",           // zh
    "Varning",        // sv
    "คำเตือน",         // th
    "Uyarı",          // tr
    "Cảnh báo",       // vi
};

// Spanish has the same word as English, as many rows of kOk do, so a row equal to the English one
// is not by itself a sign of a forgotten translation. A check that compares rows with the first
// one has to allow for this.
const TextTable kErrorTitle = {
    "Error",      // en
    "Fehler",     // de
    "Erreur",     // fr
    "Errore",     // it
    "Error",      // es (the same word)
    "Erro",       // pt
    "Fejl",       // da
    "Fout",       // nl
    "Virhe",      // fi
    "Σφάλμα",     // el
    "Kesalahan",  // id
    "エラー",     // ja
    "오류",       // ko
    "Ralat",      // ms
    "Feil",       // no
    "Ошибка",     // ru
    "错误",       // zh
    "Fel",        // sv
    "ข้อผิดพลาด",   // th
    "Hata",       // tr
    "Lỗi",        // vi
};

// From this table on the rows carry no language tags, so a row is found by counting: Danish is the
// seventh (index 6), Norwegian the fifteenth (index 14), and their sentences are alike enough that
// a swap would be easy to overlook. The French no-break space is written as an escape because in
// an editor the character itself looks like a common space. The escape takes exactly four hex
// digits, so the text may go on directly after it.
const TextTable kNothingToSave = {
    "There's nothing drawn to save!",
    "Es ist noch nichts gemalt, das gespeichert werden kann!",
    "Il n'y a encore aucun dessin à enregistrer\u00a0!",
    "Non c'è ancora nessun disegno da salvare!",
    "¡Todavía no hay ningún dibujo que guardar!",
    "Ainda não há nenhum desenho para guardar!",
    "Der er ikke tegnet noget, der kan gemmes!",
    "Er is nog niets getekend om op te slaan!",
    "Mitään ei ole vielä piirretty tallennettavaksi!",
    "Δεν υπάρχει ακόμη ζωγραφιά για αποθήκευση!",
    "Belum ada gambar untuk disimpan!",
    "保存する絵がまだありません！",
    "아직 저장할 그림이 없습니다!",
    "Belum ada lukisan untuk disimpan!",
    "Det er ikke tegnet noe som kan lagres ennå!",
    "Пока нечего сохранять: здесь ещё ничего не нарисовано!",
    "还没有可以保存的画！",
    "Det finns inget ritat att spara än!",
    "ยังไม่มีภาพวาดให้บันทึก!",
    "Henüz kaydedilecek bir çizim yok!",
    "Chưa có gì được vẽ để lưu!",
};

// The place is a name inside a whole sentence, not something added at its end, because languages
// put it differently: Thai has a word after it, while Greek, Japanese, Korean, Russian, Chinese
// and Turkish set it behind a colon, where no ending has to be fitted to an unknown name. Finnish
// puts the ending on its word for folder instead. The braces and the word between them must be the
// same in each row, as fill() looks for the exact letters.
const TextTable kSavedInFolder = {
    "Your drawing was saved to {place}",
    "Das Bild wurde gespeichert unter {place}",
    "Le dessin a été enregistré dans {place}",
    "Il disegno è stato salvato in {place}",
    "El dibujo se ha guardado en {place}",
    "O desenho foi guardado em {place}",
    "Tegningen er gemt i {place}",
    "De tekening is opgeslagen in {place}",
    "Piirustus tallennettiin kansioon {place}",
    "Η ζωγραφιά αποθηκεύτηκε εδώ: {place}",
    "Gambar telah disimpan di {place}",
    "絵を保存しました：{place}",
    "그림을 저장했습니다: {place}",
    "Lukisan telah disimpan di {place}",
    "Tegningen er lagret i {place}",
    "Рисунок сохранён: {place}",
    "画已保存到：{place}",
    "Teckningen har sparats i {place}",
    "บันทึกภาพวาดไว้ที่ {place} แล้ว",
    "Çizim kaydedildi: {place}",
    "Bức vẽ đã được lưu vào {place}",
};

// Each language puts its own quotation marks round the file name: „…“ in German, »…« in Danish,
// «…» in Norwegian, 「…」 in Japanese. None of them is the plain double quote, so they need no
// escape in the source. The French entry is two string literals that the compiler joins into one,
// since the comma ends an entry and not the end of the line. A comma forgotten after any other row
// would join two languages in the same silent way and move all the later ones up by one.
const TextTable kSavedAsDownload = {
    "Your drawing was downloaded as “{place}”; you will find it in your downloads.",
    "Das Bild wurde als „{place}“ heruntergeladen und liegt bei Ihren Downloads.",
    "Le dessin a été téléchargé sous le nom «\u00a0{place}\u00a0»\u00a0: il se trouve dans vos "
    "téléchargements.",
    "Il disegno è stato scaricato come “{place}” e si trova tra i download.",
    "El dibujo se ha descargado como «{place}» y está en sus descargas.",
    "O desenho foi transferido como «{place}» e está nas suas transferências.",
    "Tegningen er downloadet som »{place}« og ligger under dine overførsler.",
    "De tekening is gedownload als ‘{place}’ en staat bij je downloads.",
    "Piirustus ladattiin nimellä ”{place}”, ja se löytyy latauksista.",
    "Η ζωγραφιά κατέβηκε ως «{place}» και βρίσκεται στις λήψεις σας.",
    "Gambar telah diunduh sebagai “{place}” dan ada di daftar unduhan Anda.",
    "絵を「{place}」としてダウンロードしました。ダウンロードの中にあります。",
    "그림을 ‘{place}’ 파일로 내려받았습니다. 다운로드 목록에서 찾을 수 있습니다.",
    "Lukisan telah dimuat turun sebagai “{place}” dan ada dalam senarai muat turun anda.",
    "Tegningen er lastet ned som «{place}» og ligger blant nedlastingene dine.",
    "Рисунок скачан как «{place}» и лежит в загрузках.",
    "画已下载为“{place}”，可以在下载内容中找到。",
    "Teckningen har laddats ned som ”{place}” och finns bland dina nedladdningar.",
    "ดาวน์โหลดภาพวาดเป็น “{place}” แล้ว ดูได้ในรายการดาวน์โหลด",
    "Çizim “{place}” adıyla indirildi; indirilenler arasında bulabilirsiniz.",
    "Bức vẽ đã được tải xuống với tên “{place}”, bạn có thể tìm trong mục tải xuống.",
};

// This text says that the drawing was handed on, not that it was saved, because the place to keep
// it is still to be chosen in the share menu; a translation must not promise more. There is no
// name in braces here, so fill() would give the sentence back unchanged. Indonesian and Malay are
// worded apart although they are close: "Gambar" and "menu berbagi" in the one, "Lukisan" and
// "menu kongsi" in the other.
const TextTable kSavedToShare = {
    "Your drawing was handed to the share menu: choose there where to keep it.",
    "Das Bild wurde an das Teilen-Menü übergeben: Wählen Sie dort, wo es bleiben soll.",
    "Le dessin a été transmis au menu de partage\u00a0: choisissez-y où le garder.",
    "Il disegno è stato passato al menu di condivisione: scegli lì dove conservarlo.",
    "El dibujo se ha enviado al menú de compartir: elija allí dónde guardarlo.",
    "O desenho foi enviado para o menu de partilha: escolha aí onde o guardar.",
    "Tegningen er sendt til delingsmenuen: vælg der, hvor den skal gemmes.",
    "De tekening is naar het deelmenu gestuurd: kies daar waar je hem wilt bewaren.",
    "Piirustus siirrettiin jakovalikkoon: valitse siellä, minne se tallennetaan.",
    "Η ζωγραφιά στάλθηκε στο μενού κοινοποίησης: επιλέξτε εκεί πού θα τη φυλάξετε.",
    "Gambar telah dikirim ke menu berbagi: pilih di sana tempat untuk menyimpannya.",
    "絵を共有メニューに渡しました。保存する場所をそこで選んでください。",
    "그림을 공유 메뉴로 보냈습니다. 그곳에서 저장할 위치를 고르세요.",
    "Lukisan telah dihantar ke menu kongsi: pilih di situ tempat untuk menyimpannya.",
    "Tegningen er sendt til delingsmenyen: velg der hvor den skal lagres.",
    "Рисунок передан в меню «Поделиться»: выберите там, куда его сохранить.",
    "画已交给分享菜单，请在那里选择保存的位置。",
    "Teckningen har skickats till delningsmenyn: välj där var den ska sparas.",
    "ส่งภาพวาดไปที่เมนูแชร์แล้ว เลือกที่เก็บได้ที่นั่น",
    "Çizim paylaşım menüsüne aktarıldı; nereye kaydedileceğini orada seçin.",
    "Bức vẽ đã được chuyển đến menu chia sẻ: hãy chọn nơi lưu ở đó.",
};

// Two statements in each row: the saving failed, and the drawing is still there for another try.
// The second one binds the caller, which may show this text only while the drawing is in fact
// still on the page. It names no cause and has no name in braces, so a reason for the failure has
// no place in it without a change to all 21 rows.
const TextTable kSaveFailed = {
    "Your drawing could not be saved. It is still here, so you can try again.",
    "Das Bild konnte nicht gespeichert werden. Es ist noch da, Sie können es noch einmal "
    "versuchen.",
    "Le dessin n'a pas pu être enregistré. Il est toujours là\u00a0: vous pouvez réessayer.",
    "Non è stato possibile salvare il disegno. È ancora qui, puoi riprovare.",
    "No se ha podido guardar el dibujo. Sigue aquí, así que puede volver a intentarlo.",
    "Não foi possível guardar o desenho. Continua aqui, pode tentar outra vez.",
    "Tegningen kunne ikke gemmes. Den er her stadig, så du kan prøve igen.",
    "De tekening kon niet worden opgeslagen. Hij is er nog, dus je kunt het opnieuw proberen.",
    "Piirustusta ei voitu tallentaa. Se on yhä tallella, joten voit yrittää uudelleen.",
    "Η ζωγραφιά δεν αποθηκεύτηκε. Είναι ακόμη εδώ, οπότε μπορείτε να δοκιμάσετε ξανά.",
    "Gambar tidak dapat disimpan. Gambarnya masih ada, jadi Anda bisa mencoba lagi.",
    "絵を保存できませんでした。絵はそのまま残っているので、もう一度お試しください。",
    "그림을 저장하지 못했습니다. 그림은 그대로 있으니 다시 시도해 보세요.",
    "Lukisan tidak dapat disimpan. Lukisan masih ada, jadi anda boleh cuba lagi.",
    "Tegningen kunne ikke lagres. Den er fortsatt her, så du kan prøve igjen.",
    "Не удалось сохранить рисунок. Он остался на месте, можно попробовать ещё раз.",
    "画没能保存。画还在这里，可以再试一次。",
    "Teckningen kunde inte sparas. Den finns kvar, så du kan försöka igen.",
    "บันทึกภาพวาดไม่สำเร็จ ภาพวาดยังอยู่ที่นี่ ลองใหม่อีกครั้งได้",
    "Çizim kaydedilemedi. Çizim hâlâ burada, yeniden deneyebilirsiniz.",
    "Không lưu được bức vẽ. Bức vẽ vẫn còn đây, bạn có thể thử lại.",
};

// The counterpart of kLeaveQuestion: going on here loses the drawing, while leaving the page keeps
// it, so the two must not be exchanged. The wording speaks of something about to happen, which
// holds only if the question is asked before anything is erased. The semicolon that ends the Greek
// row is the Greek question mark and no slip of the pen, and the Thai row asks through its last
// word, without any mark.
const TextTable kClearQuestion = {
    "You are about to delete your image, are you sure you want to continue?",
    "Das Bild wird jetzt gelöscht. Möchten Sie wirklich fortfahren?",
    "Le dessin va être effacé. Voulez-vous vraiment continuer\u00a0?",
    "Il disegno sta per essere cancellato. Vuoi davvero continuare?",
    "El dibujo se va a borrar. ¿Seguro que quiere continuar?",
    "O desenho vai ser apagado. Tem a certeza de que quer continuar?",
    "Tegningen bliver slettet. Er du sikker på, at du vil fortsætte?",
    "De tekening wordt gewist. Weet je zeker dat je wilt doorgaan?",
    "Piirustus poistetaan. Haluatko varmasti jatkaa?",
    "Η ζωγραφιά θα σβηστεί. Σίγουρα θέλετε να συνεχίσετε;",
    "Gambar akan dihapus. Yakin ingin melanjutkan?",
    "絵を消そうとしています。本当に続けますか？",
    "그림이 지워집니다. 계속하시겠습니까?",
    "Lukisan akan dipadam. Adakah anda pasti mahu teruskan?",
    "Tegningen blir slettet. Er du sikker på at du vil fortsette?",
    "Рисунок будет стёрт. Продолжить?",
    "画将被清除。确定要继续吗？",
    "Teckningen kommer att raderas. Vill du verkligen fortsätta?",
    "ภาพวาดกำลังจะถูกลบ ต้องการทำต่อใช่ไหม",
    "Çizim silinecek. Devam etmek istediğinizden emin misiniz?",
    "Bức vẽ sẽ bị xóa. Bạn có chắc muốn tiếp tục không?",
};

// Leaving keeps the page (it opens again as the child left it), so the question says so.
const TextTable kLeaveQuestion = {
    "Do you want to leave the paint area? Your picture is kept and will be here next time.",
    "Möchten Sie die Malfläche verlassen? Das Bild bleibt erhalten und ist beim nächsten Mal "
    "wieder da.",
    "Voulez-vous quitter la page de dessin\u00a0? Le dessin est gardé et sera là la prochaine "
    "fois.",
    "Vuoi uscire dall'area di disegno? Il disegno viene conservato e lo ritroverai la prossima "
    "volta.",
    "¿Quiere salir de la zona de dibujo? El dibujo se guarda y estará aquí la próxima vez.",
    "Quer sair da área de desenho? O desenho fica guardado e estará aqui da próxima vez.",
    "Vil du forlade tegnefladen? Tegningen bliver gemt og er her igen næste gang.",
    "Wil je het tekenvel verlaten? De tekening wordt bewaard en is er de volgende keer weer.",
    "Haluatko poistua piirtoalueelta? Piirustus säilyy ja odottaa täällä ensi kerralla.",
    "Θέλετε να φύγετε από τη ζωγραφική; Η ζωγραφιά φυλάγεται και θα είναι εδώ την επόμενη φορά.",
    "Keluar dari area menggambar? Gambar tetap disimpan dan akan ada di sini lain kali.",
    "お絵かき画面を離れますか？絵はそのまま残り、次に開いたときも続きから描けます。",
    "그리기 화면을 나갈까요? 그림은 그대로 남아 다음에도 이어서 그릴 수 있습니다.",
    "Keluar dari ruang melukis? Lukisan akan disimpan dan ada di sini pada lain kali.",
    "Vil du forlate tegneflaten? Tegningen blir tatt vare på og er her neste gang.",
    "Выйти из рисования? Рисунок сохранится и будет ждать здесь в следующий раз.",
    "要离开画画区域吗？画会保留下来，下次还在这里。",
    "Vill du lämna ritytan? Teckningen sparas och finns kvar här nästa gång.",
    "ต้องการออกจากหน้าวาดภาพไหม ภาพวาดจะถูกเก็บไว้และยังอยู่ที่นี่ในครั้งหน้า",
    "Boyama alanından çıkmak istiyor musunuz? Çizim saklanır ve bir dahaki sefere burada olur.",
    "Bạn muốn rời khỏi vùng vẽ? Bức vẽ được giữ lại và sẽ vẫn ở đây lần sau.",
};

// Where a row is broken over two literals, the space before the break belongs to the text: the
// German one ends in "ein " and goes on with "E-Mail-Konto", and without that space the two words
// would run together. The same care is needed when a row is wrapped anew. The sentences speak to
// the person holding the device and are formal where the language makes the difference ("prüfen
// Sie", "Vérifiez", "Compruebe").
const TextTable kMailFailed = {
    "Mail Popup can't be shown! Please make sure you have a Mail account on this device!",
    "Das Mailfenster kann nicht geöffnet werden! Bitte prüfen Sie, ob auf diesem Gerät ein "
    "E-Mail-Konto eingerichtet ist!",
    "Impossible d'ouvrir la fenêtre d'e-mail\u00a0! Vérifiez qu'un compte de messagerie est "
    "configuré sur cet appareil\u00a0!",
    "Impossibile aprire la finestra della posta! Controlla che su questo dispositivo sia "
    "configurato un account di posta!",
    "¡No se puede abrir la ventana de correo! Compruebe que hay una cuenta de correo configurada "
    "en este dispositivo.",
    "Não é possível abrir a janela de e-mail! Verifique se há uma conta de e-mail configurada "
    "neste dispositivo!",
    "Mailvinduet kan ikke åbnes! Sørg for, at der er en mailkonto på denne enhed!",
    "Het mailvenster kan niet worden geopend! Controleer of er een mailaccount op dit apparaat "
    "is ingesteld!",
    "Sähköpostiikkunaa ei voi avata! Varmista, että tällä laitteella on sähköpostitili!",
    "Δεν μπορεί να ανοίξει το παράθυρο αλληλογραφίας! Βεβαιωθείτε ότι υπάρχει λογαριασμός "
    "email σε αυτή τη συσκευή!",
    "Jendela email tidak dapat ditampilkan! Pastikan ada akun email di perangkat ini!",
    "メール画面を表示できません！この端末にメールアカウントが設定されているか確認してください！",
    "메일 창을 열 수 없습니다! 이 기기에 메일 계정이 설정되어 있는지 확인하세요!",
    "Tetingkap e-mel tidak dapat dipaparkan! Pastikan ada akaun e-mel pada peranti ini!",
    "E-postvinduet kan ikke åpnes! Sjekk at det finnes en e-postkonto på denne enheten!",
    "Не удаётся открыть окно почты! Убедитесь, что на этом устройстве настроена почта!",
    "无法打开邮件窗口！请确认这台设备上已设置邮件账户！",
    "E-postfönstret kan inte visas! Kontrollera att det finns ett e-postkonto på den här "
    "enheten!",
    "เปิดหน้าต่างอีเมลไม่ได้! โปรดตรวจดูว่ามีบัญชีอีเมลในเครื่องนี้แล้ว",
    "E-posta penceresi açılamıyor! Lütfen bu cihazda bir e-posta hesabı olduğundan emin olun!",
    "Không thể mở cửa sổ thư! Hãy kiểm tra xem thiết bị này đã có tài khoản email chưa!",
};

// Here the player speaks to a friend, so the familiar form is used ("Schau mal", "Regarde",
// "Mira", "Смотри"), unlike the message boxes, which address a grown-up politely. Keep the two
// manners apart when a row is changed. Each entry is a single line without a line break, as a
// mail's subject has to be.
const TextTable kMailSubject = {
    "Look What I'm playing!",
    "Schau mal, was ich spiele!",
    "Regarde à quoi je joue\u00a0!",
    "Guarda a cosa sto giocando!",
    "¡Mira a qué estoy jugando!",
    "Olha o que eu ando a jogar!",
    "Se, hvad jeg spiller!",
    "Kijk eens wat ik speel!",
    "Katso, mitä pelaan!",
    "Δες τι παίζω!",
    "Lihat apa yang sedang kumainkan!",
    "いま遊んでいるゲームを見て！",
    "내가 하고 있는 게임 좀 봐!",
    "Tengok apa yang saya sedang main!",
    "Se hva jeg spiller!",
    "Смотри, во что я играю!",
    "看看我在玩什么！",
    "Titta vad jag spelar!",
    "ดูสิว่าฉันเล่นอะไรอยู่!",
    "Bak ne oynuyorum!",
    "Xem mình đang chơi gì này!",
};

// Two names have to be filled in, {homepage} and {website}, so the text needs two calls of fill(),
// one for each; after one call the other name would still stand in the mail in its braces. In each
// row {homepage} is followed by a space and then the line break, and no full stop or comma touches
// the end of either name, so that no such mark can be taken for a part of an address put there.
// Turkish is the one row that goes on after {website}, and it does so after a space.
const TextTable kMailBody = {
    "I have a lot of fun with this puzzle game... maybe you want to play it too? Tilly is FREE, "
    "on a computer or in a web browser, here: {homepage} \n"
    "If you want to see more FREE games for kids, please go to {website}",
    "Ich habe viel Spaß mit diesem Puzzlespiel ... vielleicht möchtest du es auch spielen? Tilly "
    "gibt es KOSTENLOS für den Computer und im Webbrowser, hier: {homepage} \n"
    "Weitere KOSTENLOSE Spiele für Kinder findest du unter {website}",
    "Je m'amuse beaucoup avec ce jeu de puzzle… tu veux peut-être y jouer aussi\u00a0? Tilly est "
    "GRATUIT, sur un ordinateur ou dans un navigateur web, ici\u00a0: {homepage} \n"
    "Pour voir d'autres jeux GRATUITS pour enfants, va sur {website}",
    "Mi sto divertendo tantissimo con questo gioco di puzzle... forse vuoi giocarci anche tu? "
    "Tilly è GRATIS, sul computer o nel browser, qui: {homepage} \n"
    "Altri giochi GRATIS per bambini li trovi su {website}",
    "Me lo estoy pasando genial con este juego de puzles... ¿quizá quieras jugar tú también? "
    "Tilly es GRATIS, en el ordenador o en el navegador, aquí: {homepage} \n"
    "Si quieres ver más juegos GRATIS para niños, visita {website}",
    "Estou a divertir-me muito com este jogo de puzzles... talvez também queiras jogar? O Tilly "
    "é GRÁTIS, no computador ou no navegador, aqui: {homepage} \n"
    "Se quiseres ver mais jogos GRÁTIS para crianças, vai a {website}",
    "Jeg har det rigtig sjovt med det her puslespil ... måske har du også lyst til at spille det? "
    "Tilly er GRATIS, på computeren eller i browseren, her: {homepage} \n"
    "Flere GRATIS spil for børn finder du på {website}",
    "Ik heb veel plezier met dit puzzelspel... misschien wil jij het ook spelen? Tilly is "
    "GRATIS, op de computer of in de browser, hier: {homepage} \n"
    "Meer GRATIS spelletjes voor kinderen vind je op {website}",
    "Minulla on tosi hauskaa tämän palapelin kanssa... haluaisitko pelata sitä sinäkin? Tilly on "
    "ILMAINEN, tietokoneella tai selaimessa, täällä: {homepage} \n"
    "Lisää ILMAISIA pelejä lapsille löydät osoitteesta {website}",
    "Περνάω πολύ ωραία με αυτό το παιχνίδι παζλ... μήπως θέλεις να το παίξεις κι εσύ; Το Tilly "
    "είναι ΔΩΡΕΑΝ, στον υπολογιστή ή στο πρόγραμμα περιήγησης, εδώ: {homepage} \n"
    "Για περισσότερα ΔΩΡΕΑΝ παιχνίδια για παιδιά, δες το {website}",
    "Aku senang sekali main game puzzle ini... mungkin kamu juga mau mencobanya? Tilly GRATIS, "
    "di komputer atau di browser, di sini: {homepage} \n"
    "Kalau mau lihat game GRATIS lainnya untuk anak-anak, kunjungi {website}",
    "このパズルゲームでとても楽しく遊んでいます…あなたも遊んでみませんか？Tillyはパソコンや"
    "ウェブブラウザで無料で遊べます。こちらから：{homepage} \n"
    "子ども向けの無料ゲームをもっと見るなら、こちらへ：{website}",
    "이 퍼즐 게임이 정말 재미있어요... 같이 해 보실래요? Tilly는 컴퓨터나 웹 브라우저에서 "
    "무료로 즐길 수 있어요. 여기에서 받으세요: {homepage} \n"
    "아이들을 위한 무료 게임을 더 보시려면 여기로 가 보세요: {website}",
    "Saya seronok sangat bermain permainan teka-teki ini... mungkin anda pun mahu mencubanya? "
    "Tilly PERCUMA, di komputer atau dalam pelayar web, di sini: {homepage} \n"
    "Untuk lebih banyak permainan PERCUMA untuk kanak-kanak, layari {website}",
    "Jeg har det kjempegøy med dette puslespillet ... kanskje du vil spille det også? Tilly er "
    "GRATIS, på datamaskinen eller i nettleseren, her: {homepage} \n"
    "Flere GRATIS spill for barn finner du på {website}",
    "Мне очень нравится эта игра-пазл... может, ты тоже захочешь поиграть? Tilly — БЕСПЛАТНАЯ "
    "игра для компьютера и браузера, вот здесь: {homepage} \n"
    "Ещё больше БЕСПЛАТНЫХ игр для детей — на {website}",
    "我玩这个拼图游戏玩得很开心……也许你也想玩一玩？Tilly 是免费的，可以在电脑上或网页浏览器里"
    "玩，在这里：{homepage} \n"
    "想看更多给孩子的免费游戏，请访问 {website}",
    "Jag har jättekul med det här pusselspelet ... du kanske också vill spela det? Tilly är "
    "GRATIS, på datorn eller i webbläsaren, här: {homepage} \n"
    "Fler GRATIS spel för barn hittar du på {website}",
    "สนุกกับเกมต่อภาพนี้มากเลย... อยากลองเล่นด้วยไหม Tilly เล่นได้ฟรีบนคอมพิวเตอร์หรือในเว็บเบราว์เซอร์ "
    "ที่นี่: {homepage} \n"
    "ดูเกมฟรีสำหรับเด็กเพิ่มเติมได้ที่ {website}",
    "Bu yapboz oyunuyla çok eğleniyorum... belki sen de oynamak istersin? Tilly ÜCRETSİZ, "
    "bilgisayarda ya da web tarayıcısında, burada: {homepage} \n"
    "Çocuklar için daha fazla ÜCRETSİZ oyun görmek istersen {website} adresine bak",
    "Mình chơi trò xếp hình này vui lắm... có lẽ bạn cũng muốn chơi thử? Tilly MIỄN PHÍ, trên "
    "máy tính hoặc trong trình duyệt web, ở đây: {homepage} \n"
    "Muốn xem thêm trò chơi MIỄN PHÍ cho trẻ em, hãy vào {website}",
};

// The settings page's labels: short, as a grown-up scans a list.
const TextTable kSettingRotation = {
    "Pieces come turned",
    "Die Teile kommen gedreht",
    "Pièces tournées au départ",
    "Tessere ruotate all'inizio",
    "Piezas giradas al empezar",
    "Peças rodadas no início",
    "Brikkerne kommer drejet",
    "Stukjes komen gedraaid",
    "Palat tulevat käännettyinä",
    "Τα κομμάτια έρχονται γυρισμένα",
    "Kepingan muncul terputar",
    "ピースが回転して出てくる",
    "조각이 돌아간 채로 나와요",
    "Kepingan muncul terputar",
    "Brikkene kommer snudd",
    "Кусочки повёрнуты",
    "拼块转着出现",
    "Bitarna kommer vridna",
    "ชิ้นภาพหมุนมาตอนเริ่ม",
    "Parçalar dönük gelir",
    "Mảnh ghép bị xoay sẵn",
};

const TextTable kSettingPieces = {
    "Number of pieces", "Anzahl der Teile",  "Nombre de pièces", "Numero di tessere",
    "Número de piezas", "Número de peças",   "Antal brikker",    "Aantal stukjes",
    "Palojen määrä",    "Αριθμός κομματιών", "Jumlah kepingan",  "ピースの数",
    "조각 수",          "Bilangan kepingan", "Antall brikker",   "Число кусочков",
    "拼块数量",         "Antal bitar",       "จำนวนชิ้น",          "Parça sayısı",
    "Số mảnh ghép",
};

// Worded as the thing that happens when the switch is on, which agrees with
// ParentSettings::ratePrompt, where true means that the menu asks. A translation turned round to
// "do not ask" would make the switch say the opposite of what it does. Indonesian and Malay share
// one wording here; both rows are needed.
const TextTable kSettingRatePrompt = {
    "Ask for a rating now and then",
    "Ab und zu um eine Bewertung bitten",
    "Demander parfois une note",
    "Chiedere ogni tanto un voto",
    "Pedir una valoración de vez en cuando",
    "Pedir uma avaliação de vez em quando",
    "Bed af og til om en bedømmelse",
    "Af en toe om een beoordeling vragen",
    "Pyydä välillä arviota",
    "Να ζητείται βαθμολογία πότε πότε",
    "Sesekali minta penilaian",
    "ときどき評価をお願いする",
    "가끔 평가 요청하기",
    "Sesekali minta penilaian",
    "Be om en vurdering av og til",
    "Иногда просить оценку",
    "偶尔请求评分",
    "Be om betyg ibland",
    "ขอคะแนนเป็นครั้งคราว",
    "Ara sıra puan iste",
    "Thỉnh thoảng xin đánh giá",
};

// The label names both things that hang on the one choice, the card and the badge, as
// ParentSettings::promotion does. If one of them were given a switch of its own, all the rows
// would have to change with it. French sets its no-break space before the colon, while Japanese
// and Chinese use the wide colon, which brings its own room and takes no space after it.
const TextTable kSettingPromotion = {
    "Our other games: card and badge",
    "Unsere anderen Spiele: Karte und Abzeichen",
    "Nos autres jeux\u00a0: carte et badge",
    "I nostri altri giochi: scheda e badge",
    "Nuestros otros juegos: tarjeta e insignia",
    "Os nossos outros jogos: cartão e emblema",
    "Vores andre spil: kort og mærke",
    "Onze andere spellen: kaart en badge",
    "Muut pelimme: kortti ja merkki",
    "Τα άλλα μας παιχνίδια: κάρτα και σήμα",
    "Game kami lainnya: kartu dan lencana",
    "ほかのゲームの案内：カードとバッジ",
    "다른 게임 안내: 카드와 배지",
    "Permainan kami yang lain: kad dan lencana",
    "Våre andre spill: kort og merke",
    "Другие наши игры: карточка и значок",
    "我们的其他游戏：卡片和徽章",
    "Våra andra spel: kort och märke",
    "เกมอื่นของเรา: การ์ดและป้าย",
    "Diğer oyunlarımız: kart ve rozet",
    "Trò chơi khác của chúng tôi: thẻ và huy hiệu",
};

const TextTable kSettingSound = {
    "Sound and music",   "Ton und Musik",    "Son et musique",  "Suoni e musica",
    "Sonido y música",   "Som e música",     "Lyd og musik",    "Geluid en muziek",
    "Äänet ja musiikki", "Ήχος και μουσική", "Suara dan musik", "効果音と音楽",
    "소리와 음악",       "Bunyi dan muzik",  "Lyd og musikk",   "Звук и музыка",
    "声音和音乐",        "Ljud och musik",   "เสียงและดนตรี",     "Ses ve müzik",
    "Âm thanh và nhạc",
};

// The language is asked of the services at each call and not remembered, then passed through
// interfaceLanguage() to choose the row. The result is a string of the caller's own. Names in
// braces are left as they stand: in English kSavedInFolder comes back as "Your drawing was saved
// to {place}", still to be given to fill() before it is shown.
std::string say(Game& game, const TextTable& table) {
  return std::string(lookup(table, interfaceLanguage(game.services().language())));
}

// Puts `value` in place of each "{name}" in `text`, copying the stretches between them unchanged.
// With the text "to {place}.", the name "place" and the value "Pictures", the key is found at 3,
// "to " and "Pictures" are written, the search goes on from 3 + 7 = 10, and the final "." is
// added: "to Pictures.". The views are read only during the call and the result owns its letters,
// so the string that say() returns can be passed in directly.
std::string fill(std::string_view text, std::string_view name, std::string_view value) {
  // The braces are added here, so a caller passes "place"; with "{place}" the search would be for
  // "{{place}}" and find nothing. They also keep the key at two characters or more, even for an
  // empty name, so each find moves the loop forward and it must come to an end.
  const std::string key = "{" + std::string(name) + "}";
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, from)) {
    out.append(text.substr(from, at - from)).append(value);
    // The search goes on behind the key in `text`, and `out` is never searched. A value that
    // itself contains "{place}" is therefore written once as it is and cannot set off an endless
    // replacement. A second call for another name does read the whole result, though, and would
    // replace that name inside an earlier value too.
    from = at + key.size();
  }
  // What follows the last match, or the whole text when there was none, since `from` is then still
  // 0. If the text ends with the key, `from` equals its length, for which substr() gives an empty
  // view; it would throw only beyond that, and `from` cannot get there.
  return out.append(text.substr(from));
}

}  // namespace tilly::texts
