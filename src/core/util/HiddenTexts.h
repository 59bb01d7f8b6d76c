// The program's own texts that are not stored in plain form: messages, link
// addresses and the markers of the remote configuration. Each is decoded just
// before it is used.
#pragma once

#include <QString>

#include <span>

enum class HiddenText {
    NoticeText,              // notice above the controls of the main window
    SplashText,              // text of the start-up splash window
    UpdateNotice,            // message box when a newer version exists
    UpToDateNote,            // status line when the version is current
    AboutLine,               // line of the About box
    ListNeedsAddress,        // list job: asks for a valid album address
    DownloadNoAlbum,         // download run: asks the user to choose albums
    DownloadClosingQuestion, // download run: Yes opens configuration item 3
    ConsultPageAddress,      // maker link and the consultation menu command (a help page)
    HelpPageAddress,         // instructions menu command (a help page)
    FileTipsPageAddress,     // file-processing menu command (a help page)
    ConfigRequestBase,       // remote configuration: base of the request name
    // Remote configuration answers. The first answer carries the enciphered
    // list of further addresses between ConfigBlockBegin and ConfigBlockEnd,
    // separated by ConfigAddressSeparator; a further address names the request
    // name by ConfigNamePlaceholder. The second answer carries the items and
    // the source names, each "|"-separated, between their markers.
    ConfigBlockBegin,
    ConfigBlockEnd,
    ConfigAddressSeparator,
    ConfigNamePlaceholder,
    ConfigItemsBegin,
    ConfigItemsEnd,
    ConfigNamesBegin,
    ConfigNamesEnd,
};

enum class HiddenTextCodec {
    XorEsc, // XorEscCodec with the program key
    Shift,  // ShiftCodec with the program offsets
};

struct HiddenTextEntry {
    HiddenText role;
    HiddenTextCodec codec;
    const char* cipher; // what the program stores
    const char* plain;  // its wording (UTF-8), kept beside it for maintenance and translation
};

// The messages (up to DownloadClosingQuestion) come out in the language in use.
QString DecodeHiddenText(HiddenText role);

// The keyed codec with the program key, for the enciphered block of the remote
// configuration answer (and for whoever has to produce such a block).
QString CipherWithProgramKey(const QString& text, bool encode);

// Every entry, in the order of HiddenText.
std::span<const HiddenTextEntry> HiddenTextTable();
