/*
 * Keeps one chord's state in a SixKeyEntry across the key-down, key-press and key-up of each key.
 * The key-down records ChordLastKey, ChordKeyPress then adds that key to ChordKeys and looks up
 * the table's character for the chord's dot mask, and the key-ups count held keys down until the
 * chord ends and its keys are cleared. The canvas stamps the character at the chord's final
 * key-up. The text box instead takes a shown character away at the next joining key-down, then
 * inserts the larger chord's character.
 */
#include "text/core/SixKeyChords.h"

#include "ground/core/KeyCodes.h"

namespace dw {

namespace {

// The character whose code is the key code.
char KeyChar(int keyCode) { return static_cast<char>(keyCode & 0xFF); }

bool InChord(const SixKeyEntry& e, int keyCode) { return e.ChordKeys.find(KeyChar(keyCode)) != std::string::npos; }

// A key-up that the chord does not count: Ctrl itself, or any key with
// exactly Ctrl held.
bool Uncounted(int keyCode, int shift) { return keyCode == kKeyControl || shift == 2; }

}  // namespace

// Each dot key counts once however often it appears, so F and J give 1 + 8 = 9; keys other than F
// D S J K L add nothing.
int ChordDotMask(const std::string& chordKeys) {
    static constexpr struct {
        char key;
        int bit;
    } kDotKeys[] = {{'F', 1}, {'D', 2}, {'S', 4}, {'J', 8}, {'K', 16}, {'L', 32}};
    int mask = 0;
    for (const auto& d : kDotKeys) {
        if (chordKeys.find(d.key) != std::string::npos) mask += d.bit;
    }
    return mask;
}

int ChordKeyPress(SixKeyEntry& e, ChordPlace place) {
    const int key = e.ChordLastKey;
    if (InChord(e, key)) return key == kKeyBackspace ? kKeyBackspace : 0;
    e.ChordKeys += KeyChar(key);
    if (place == ChordPlace::TextBox && e.ChordDeleteState == 1) e.ChordDeleteState = 2;
    e.ChordKeysDown += 1;
    e.ChordShown = true;
    const int mask = ChordDotMask(e.ChordKeys);
    e.ChordChar = e.BrailleKeyTable[mask];
    // With no dot key, a chord whose first key has code 32 yields 32, and one starting with code
    // 65 yields 0; neither is shown.
    if (mask == 0) {
        e.ChordChar = static_cast<unsigned char>(e.ChordKeys.front());
        if (e.ChordChar > 32 && e.ChordChar < 255) e.ChordChar = 0;
        e.ChordShown = false;
    }
    return e.ChordChar;
}

int TextBoxChordKeyDown(SixKeyEntry& e, int keyCode, bool boxEmpty) {
    e.ChordLastKey = keyCode;
    if (keyCode == kKeyDelete) {
        e.ChordLastKey = kKeyBackspace;
        e.ChordDeleteState = 1;
    }
    if (!boxEmpty && e.ChordShown && !InChord(e, keyCode)) {
        e.ChordShown = false;
        return kKeyBackspace;
    }
    return keyCode;
}

void TextBoxChordKeyUp(SixKeyEntry& e, int keyCode, int shift) {
    if (Uncounted(keyCode, shift)) return;
    if (InChord(e, keyCode)) e.ChordKeysDown -= 1;
    if (e.ChordDeleteState == 2) e.ChordKeysDown -= 1;
    e.ChordDeleteState = 0;
    if (e.ChordKeysDown < 1) {
        e.ChordKeys.clear();
        e.ChordKeysDown = 0;
    }
    e.ChordShown = false;
}

int CanvasChordKeyUp(SixKeyEntry& e, int keyCode, int shift) {
    if (Uncounted(keyCode, shift)) return 0;
    if (InChord(e, keyCode)) e.ChordKeysDown -= 1;
    if (e.ChordKeysDown < 1) {
        e.ChordKeys.clear();
        e.ChordKeysDown = 0;
    }
    // A chord with keys still held, or without a character, stamps nothing; otherwise ChordChar is
    // reset, so the next chord starts from none.
    if (e.ChordKeysDown != 0 || e.ChordChar <= 0) return 0;
    const int c = e.ChordChar;
    e.ChordChar = 0;
    return c;
}

}  // namespace dw
