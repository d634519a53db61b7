// The equation editor's texts: the key pad's forty keys and the tokens they
// insert, the upper-casing of typed characters, and the
// rewrite that makes "2X" read as "2*X".
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dw {

// How a key pad button shows itself: its caption, or one of five pictures.
enum class KeyFace { Caption, SquareRoot, NthRoot, Cosecant, Secant, Cotangent };

// The caption's font: the window's own, or one of the key pad's sizes.
enum class KeyFont { Default, Digit, PlusMinus, Point, Function, Large };

struct KeyPadKey {
    const char* Name;     // "Command23"
    int Row, Column;      // 1 to 8, 1 to 5
    const char* Caption;  // UTF-8; empty for a picture
    const char* Tooltip;  // empty for none
    const char* Token;    // what the key inserts
    KeyFace Face;
    KeyFont Font;
    // For screen readers: the caption, or what a picture or symbol stands for.
    const char* Accessible;
};

constexpr int kKeyPadKeys = 40;
const std::array<KeyPadKey, kKeyPadKeys>& KeyPad();

// The upper-case form of a typed character (a typed "x" arrives as "X");
// characters without one, or whose upper case is more than one character,
// stay as they are.
char16_t UpperCase(char16_t code);

// Puts "*" between every digit and an upper-case "X" right behind it, so the
// evaluator reads "2X^2+10X" as "2*X^2+10*X". A lower-case "x" is left alone.
std::string InsertImplicitMultiplication(std::string_view equation);

}  // namespace dw
