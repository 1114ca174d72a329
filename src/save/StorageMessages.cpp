/*
 * Holds the fixed texts of four storage error dialogs as constant tables that differ only in their
 * wording. Rows carry no language tag, so their order is what tells the languages apart and has to
 * be the same in every table. The header's extern declarations give these constants external
 * linkage; without that include they would be private to this file.
 */
#include "save/StorageMessages.h"

namespace {

constexpr std::uint32_t kStorageDialog = 2;
// Has to agree with the rows: each one gives a first button label and null for the second.
constexpr std::int32_t kOneButton = 1;

} // namespace

// Speaks of the data's contents, while the three tables below report a request that failed. The
// button label is stored per row because it varies: "はい" in Japanese, "Aceptar" in Spanish, "OK"
// elsewhere.
const ServiceMessage StorageMessageCorrupt = {
    kStorageDialog,
    kOneButton,
    0,
    {
        {"データ破損エラー", "データが破損しています。", "はい", nullptr, {}},
        {"Corrupt save data", "The selected save data is corrupt, and cannot be used.", "OK", nullptr, {}},
        {"Données de jeu corrompues", "Les données de jeu sont corrompues et ne peuvent pas être utilisées.", "OK",
         nullptr, {}},
        {"Dati di salvataggio danneggiati", "Il dato di salvataggio selezionato non può essere utilizzato.", "OK",
         nullptr, {}},
        {"Speicherdaten beschädigt",
         "Die ausgewählten Speicherdaten sind fehlerhaft und können nicht verwendet werden.", "OK", nullptr, {}},
        {"Datos guardados dañados", "Los datos guardados seleccionados están dañados y no se pueden usar.", "Aceptar",
         nullptr, {}},
    },
    {},
};

// Same layout as the table above. A row added for another language would have to go into all four
// tables at the same position.
const ServiceMessage StorageMessageRead = {
    kStorageDialog,
    kOneButton,
    0,
    {
        {"データ読み込みエラー", "データの読み込みに失敗しました。", "はい", nullptr, {}},
        {"Read data error", "Failed to read save data.", "OK", nullptr, {}},
        {"Erreur : Lecture des données ", "Échec de la lecture des données de jeu.", "OK", nullptr, {}},
        {"Errore lettura dati", "Lettura dei dati di salvataggio fallita.", "OK", nullptr, {}},
        {"Fehler beim Lesen von Daten", "Speicherdaten konnten nicht gelesen werden.", "OK", nullptr, {}},
        {"Error al leer datos de juego", "Imposible leer datos de juego.", "Aceptar", nullptr, {}},
    },
    {},
};

// The texts are string literals, which live for the whole run, so the table's pointers stay valid
// however long a box is open.
const ServiceMessage StorageMessageWrite = {
    kStorageDialog,
    kOneButton,
    0,
    {
        {"データ書き込みエラー", "データの書き込みに失敗しました。", "はい", nullptr, {}},
        {"Write data error", "Failed to write save data.", "OK", nullptr, {}},
        {"Erreur : Écriture des données", "Échec de l'écriture des données de jeu.", "OK", nullptr, {}},
        {"Errore scrittura dati", "Salvataggio dei dati di salvataggio fallito.", "OK", nullptr, {}},
        {"Fehler beim Schreiben von Daten", "Speicherdaten konnten nicht geschrieben werden.", "OK", nullptr, {}},
        {"Error al escribir datos", "Imposible escribir datos guardados.", "Aceptar", nullptr, {}},
    },
    {},
};

// The empty braces that close each row and the table zero the remaining fields.
const ServiceMessage StorageMessageErase = {
    kStorageDialog,
    kOneButton,
    0,
    {
        {"データ削除エラー", "データの削除に失敗しました。", "はい", nullptr, {}},
        {"Erase data error", "Failed to erase save data.", "OK", nullptr, {}},
        {"Erreur : Effacement des données", "Échec de l'effacement des données de jeu.", "OK", nullptr, {}},
        {"Errore eliminazione dati", "Eliminazione dei dati di salvataggio fallita.", "OK", nullptr, {}},
        {"Fehler beim Löschen von Daten", "Speicherdaten konnten nicht gelöscht werden.", "OK", nullptr, {}},
        {"Error al borrar datos", "Imposible borrar datos guardados.", "Aceptar", nullptr, {}},
    },
    {},
};
