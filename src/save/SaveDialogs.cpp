/*
 * Holds the texts of four storage dialogs as constant data, with no logic of its own. Each message
 * gives a dialog kind, a button count and one text block per language, made of title, body, first
 * label and second label. The blocks carry no language tag, so their order is the only key:
 * Japanese, English, French, Italian, German, Spanish, the same as in RankingMessageSend. What the
 * first button means differs between the messages, so code reading an answer has to know which
 * message it posted.
 */
#include "save/SaveDialogs.h"

namespace {

// Shared by all four messages here; the ranking message has 1 in the same place, so the two groups
// carry different kinds.
constexpr std::uint32_t kStorageDialog = 2;
// Has to agree with the two labels filled in for every language below.
constexpr std::int32_t kTwoButtons = 2;

} // namespace

// The first button leads back to choosing a device, the second goes on without saving. Neither is
// a yes or no, so a handler that takes the first button as consent to continue would get this one
// backwards.
const ServiceMessage SaveMessageStorageUnavailable = {
    kStorageDialog,
    kTwoButtons,
    0,
    {
        {"ストレージデバイスが使用できません", "選択したストレージデバイスは使用できなくなりました。",
         "ストレージデバイスを選択", "セーブせずに続ける", {}},
        {"Storage device unavailable", "The selected storage device is no longer available.",
         "Select a storage device", "Continue without saving", {}},
        {"Périphérique de stockage indisponible", "Le périphérique de stockage sélectionné n'est plus disponible.",
         "Sélectionner un périphérique de stockage", "Continuer sans sauvegarder", {}},
        {"Dispositivo di memoria non disponibile", "Il dispositivo di memoria selezionato non è più disponibile.",
         "Seleziona un dispositivo di memoria", "Continua senza salvare", {}},
        {"Speichergerät nicht verfügbar", "Das ausgewählte Speichergerät ist nicht mehr verfügbar.",
         "Speichergerät auswählen", "Ohne Speichern fortfahren", {}},
        {"Dispositivo de almacenamiento no disponible",
         "El dispositivo de almacenamiento seleccionado ya no está disponible.",
         "Seleccionar un dispositivo de almacenamiento", "Continuar sin guardar", {}},
    },
    {},
};

// The body ends in a question, but the labels name actions: the second button is the one that
// answers "yes, continue", with autosaving off. The long bodies are split into adjacent literals
// that the compiler joins, so the space at the end of a piece is part of the text and dropping it
// would run two words together; the Japanese pieces need none.
const ServiceMessage SaveMessageNoStorage = {
    kStorageDialog,
    kTwoButtons,
    0,
    {
        {"ストレージデバイスが選択されていません",
         "ストレージデバイスが選択されていません。ストレージデバイスを選択しない場合、オートセーブは無効になります。"
         "続けますか？",
         "ストレージデバイスを選択", "セーブせずに続ける", {}},
        {"No storage device selected",
         "No storage device selected. If you do not choose a storage device, autosaving will be disabled. Do you "
         "want to continue?",
         "Select a storage device", "Continue without saving", {}},
        {"Aucun périphérique de stockage sélectionné",
         "Aucun périphérique de stockage n'est sélectionné. Si vous n'en choisissez pas, la sauvegarde automatique "
         "sera désactivée. Voulez-vous continuer ?",
         "Sélectionner un périphérique de stockage", "Continuer sans sauvegarder", {}},
        {"Nessun dispositivo di memoria selezionato",
         "Nessun dispositivo di memoria selezionato. Se non scegli un dispositivo di memoria, il salvataggio "
         "automatico sarà disattivato. Vuoi continuare?",
         "Seleziona un dispositivo di memoria", "Continua senza salvare", {}},
        {"Kein Speichergerät ausgewählt",
         "Es ist kein Speichergerät ausgewählt. Wenn du kein Speichergerät auswählst, wird das automatische "
         "Speichern deaktiviert. Möchtest du fortfahren?",
         "Speichergerät auswählen", "Ohne Speichern fortfahren", {}},
        {"Ningún dispositivo de almacenamiento seleccionado",
         "No se ha seleccionado ningún dispositivo de almacenamiento. Si no eliges uno, el guardado automático se "
         "desactivará. ¿Quieres continuar?",
         "Seleccionar un dispositivo de almacenamiento", "Continuar sin guardar", {}},
    },
    {},
};

// Here the first button is the destructive one, and choosing a device moves to the second, the
// reverse of the two messages above. The body promises that the old system and continue data are
// overwritten only at the next save point, so accepting must not itself erase anything, or the
// text has to change in all six languages.
const ServiceMessage SaveMessagePreviousSaveData = {
    kStorageDialog,
    kTwoButtons,
    0,
    {
        {"以前のセーブデータ",
         "選択したストレージデバイスには以前のセーブデータがあります。続けると、次のセーブポイントでシステムデータと"
         "コンティニューデータが上書きされます。",
         "上書きする", "ストレージデバイスを選択", {}},
        {"Previous save data",
         "The selected storage device contains previous save data. If you continue, this System and Continue Data "
         "will be overwritten at the next save point.",
         "Overwrite", "Select a storage device", {}},
        {"Données de sauvegarde existantes",
         "Le périphérique de stockage sélectionné contient des données de sauvegarde existantes. Si vous continuez, "
         "ces données Système et Continuer seront écrasées au prochain point de sauvegarde.",
         "Écraser", "Sélectionner un périphérique de stockage", {}},
        {"Dati di salvataggio precedenti",
         "Il dispositivo di memoria selezionato contiene dati di salvataggio precedenti. Se continui, questi dati di "
         "sistema e di continuazione verranno sovrascritti al prossimo punto di salvataggio.",
         "Sovrascrivi", "Seleziona un dispositivo di memoria", {}},
        {"Vorhandene Speicherdaten",
         "Das ausgewählte Speichergerät enthält vorhandene Speicherdaten. Wenn du fortfährst, werden diese System- "
         "und Fortsetzungsdaten beim nächsten Speicherpunkt überschrieben.",
         "Überschreiben", "Speichergerät auswählen", {}},
        {"Datos guardados anteriores",
         "El dispositivo de almacenamiento seleccionado contiene datos guardados anteriores. Si continúas, estos "
         "datos de sistema y de continuación se sobrescribirán en el siguiente punto de guardado.",
         "Sobrescribir", "Seleccionar un dispositivo de almacenamiento", {}},
    },
    {},
};

// The only message here whose body is a format: each language has exactly one %s, to be filled
// with the name of the damaged item before the text is shown. A translation must keep that single
// %s, and a literal percent sign would have to be doubled. French, Italian, German and Spanish put
// the name in brackets after a fixed noun, so it needs no matching article or gender. The first
// button agrees to the deletion.
const ServiceMessage SaveMessageCorruptContents = {
    kStorageDialog,
    kTwoButtons,
    0,
    {
        {"データ破損エラー", "選択した%sは破損しているため使用できません。削除しますか？", "はい", "いいえ", {}},
        {"Corrupt contents error", "The selected %s is corrupt, and cannot be used. Delete contents?", "YES", "NO",
         {}},
        {"Erreur : contenu corrompu",
         "Les données sélectionnées (%s) sont corrompues et ne peuvent pas être utilisées. Supprimer le contenu ?",
         "OUI", "NON", {}},
        {"Errore contenuto danneggiato",
         "I dati selezionati (%s) sono danneggiati e non possono essere utilizzati. Eliminare il contenuto?", "SÌ",
         "NO", {}},
        {"Fehler: Beschädigter Inhalt",
         "Die ausgewählten Daten (%s) sind beschädigt und können nicht verwendet werden. Inhalt löschen?", "JA",
         "NEIN", {}},
        {"Error de contenido dañado",
         "Los datos seleccionados (%s) están dañados y no se pueden usar. ¿Borrar el contenido?", "SÍ", "NO", {}},
    },
    {},
};
