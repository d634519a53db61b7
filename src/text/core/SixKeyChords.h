// Six-key entry: six keys of the keyboard stand for the six dots of a braille
// cell, pressed together as a chord that types one character. The chord state
// is shared by the canvas and the text editor's box, one chord at a time.
#pragma once

#include <string>

#include "text/core/BrailleKeyTable.h"

namespace dw {

struct SixKeyEntry {
    bool SixKeyMode = false;
    // The character each chord mask types, from brlkey.tbl.
    ::dw::BrailleKeyTable BrailleKeyTable{};
    // One character per key of the chord, in the order pressed: the
    // character whose code is the key code (the dot keys give F D S J K L).
    std::string ChordKeys;
    // The key code of the latest key-down (8 after Delete in the text box).
    int ChordLastKey = 0;
    // Keys of the chord still held; the chord ends when it drops below 1.
    int ChordKeysDown = 0;
    // The text box shows a character for the chord, which a further key replaces.
    bool ChordShown = false;
    // Text box only: 1 after Delete went down, 2 once a key joined, 0 after a key-up.
    int ChordDeleteState = 0;
    // The character the chord has produced so far; 0 = none.
    int ChordChar = 0;
};

// The dot mask of the dot keys among a chord's keys: F 1, D 2, S 4, J 8, K 16, L 32.
int ChordDotMask(const std::string& chordKeys);

enum class ChordPlace { Canvas, TextBox };

// The key press of a chord, for the key of ChordLastKey: the code that takes
// the typed character's place. A key already in the chord (held, repeating)
// yields 0, or 8 for Backspace; otherwise it joins the chord, which yields
// the table's character for its dots, or without any dot key the code of its
// first key when that is at most 32 (or 255 and above), else 0.
int ChordKeyPress(SixKeyEntry& entry, ChordPlace place);

// The text box's key-down in six-key mode: records the key (Delete as 8) and
// returns the key code the box acts on: 8 when the key joins a chord whose
// character is on show in a box that is not empty, so that the box's
// Backspace takes that character away before the larger chord's goes in.
int TextBoxChordKeyDown(SixKeyEntry& entry, int keyCode, bool boxEmpty);

// The text box's key-up in six-key mode (not for Ctrl, nor with exactly Ctrl held).
void TextBoxChordKeyUp(SixKeyEntry& entry, int keyCode, int shift);

// The canvas key-up of a chord (not for Ctrl, nor with exactly Ctrl held):
// when the last key of the chord goes up, the character to stamp (and
// ChordChar is spent); 0 when nothing is to be stamped.
int CanvasChordKeyUp(SixKeyEntry& entry, int keyCode, int shift);

}  // namespace dw
